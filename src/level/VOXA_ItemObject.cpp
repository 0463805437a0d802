/*
 * Registers the component base that item types such as Thorn extend.
 */
#include "level/VOXA_ItemObject.h"

#include "engine/core/ComponentDefinition.h"

VOXA_DEFINE_COMPONENT(VOXA_ItemObject)
