#include "templatebar.h"
