/*
 * Makes the help board by handing its title and close tag to initStandIn.
 */
#include "lobby/HelpLayer.h"
#include "platform/engine/Object.h"

HelpLayer* HelpLayer::create() { return engine::createAndInit<HelpLayer>(); }

bool HelpLayer::init() { return initStandIn("Help", kCloseTag); }
