#pragma once
// A picture of the running scene, for a test that wants to keep what a screen looked like
// (a failing one, or one a person should look at):
//
//   if (HasFailure()) engine::screen::picture("/tmp/logon-form.png");
//
// Lives apart from the shared support library (target zg_test_picture) so that only the
// tests that keep pictures link the drawing libraries.
#include <string>

namespace engine::screen {

// Draws the running scene over the window at its design size and writes it as PNG;
// false, with the reason logged, when there is no scene or the file cannot be written.
bool picture(const std::string& path);

}  // namespace engine::screen
