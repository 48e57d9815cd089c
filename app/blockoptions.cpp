#include "blockoptions.h"
