#pragma once

namespace engine {
class SceneObject;
}

// The back key on the menu's side screens (settings, help, skins and their tips, rank list,
// feedback, sign-in, turntable, video start page): a press closes the side screen drawn on top,
// exactly as its close button does, and nothing below it sees the press.
//
// Returns whether a side screen showed (and so took the press); false leaves the press to the
// menu beneath.
bool CloseTopmostSideScreen(engine::SceneObject& uiRoot);
