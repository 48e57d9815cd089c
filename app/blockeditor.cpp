#include "blockeditor.h"
