#include "proberesult.h"
