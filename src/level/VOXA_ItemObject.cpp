#include "level/VOXA_ItemObject.h"
