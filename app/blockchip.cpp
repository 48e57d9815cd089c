#include "blockchip.h"
