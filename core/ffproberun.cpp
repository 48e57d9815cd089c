#include "ffprobe.h"
