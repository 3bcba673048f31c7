#pragma once
// Reading and driving the screen without a screen: what the tests and the desktop host's
// scripts use. Every interaction goes through the same dispatcher and widget code that
// real touches and the keyboard reach.
//
// A name path is names separated by "/": each name is looked for depth-first below the
// node the previous one found ("Panel_10/btn_exit"); a leading "/" is allowed.
#include <string>

#include "platform/engine/Geometry.h"

namespace engine {

class Node;

namespace screen {

// From the running scene; null when any step is not found.
Node* find(const std::string& path);
Node* findIn(const Node* root, const std::string& path);

// The text a node shows: labels, text widgets, text fields and edit boxes (their real
// text, not the mask), a button's title; "" for anything else.
std::string text(const Node* node);
// The image a node shows now (a frame name is prefixed with "#"), "" when none.
std::string image(const Node* node);
// Visible up the whole chain and part of the running scene.
bool isShown(const Node* node);
// Widgets, menu items; true for other nodes.
bool isEnabled(const Node* node);
bool isBright(const Node* node);
Point position(const Node* node);
Point worldPosition(const Node* node);
int zOrder(const Node* node);
std::size_t runningActions(const Node* node);

// A tap: began and ended at one world point, under a touch id of the probe's own.
void tapAt(const Point& world);
// Taps the centre of a node's content; false when the node is not shown.
bool tap(const Node* node);
// Presses at the centre, moves off the node (to `releaseAt`), releases there.
bool pressAndReleaseAt(const Node* node, const Point& releaseAt);
// A drag in `steps` moves.
void drag(const Point& from, const Point& to, int steps = 4);
void pressBack();

// Types into an edit box or a text field: taps it to give it the keyboard when it does
// not have it, types the text character by character, and finishes with return (edit
// boxes) or detaches (text fields) when asked. False for other nodes or a refused tap.
bool type(Node* input, const std::string& utf8, bool pressReturn);
// Deletes n characters at the end of the input, when it has the keyboard.
void backspace(Node* input, int count = 1);
// Types into whichever edit box or text field has the keyboard (a host script's typing);
// false when none has it.
bool typeIntoKeyboardOwner(const std::string& utf8, bool pressReturn);
// The node at a name path of the running scene, tapped; false when missing or hidden.
bool tapPath(const std::string& path);

// The deterministic text of the running scene (the same dump the desktop host prints).
std::string dump();

}  // namespace screen
}  // namespace engine
