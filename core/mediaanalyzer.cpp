#include "mediaanalyzer.h"
