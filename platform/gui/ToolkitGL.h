#pragma once
// GTK loads the OpenGL driver as it opens the display, to choose visuals
// for its own GL drawing areas. This program has none: its 3D views reach
// OpenGL through GLX on their own canvas, and load the driver when the
// first of them is built. Put off until then, the driver no longer stands
// between the start and the first window.

// Before the toolkit starts: tells GTK not to set OpenGL up, unless the
// user has said otherwise (GDK_GL in the environment).
void PutOffToolkitGL();
// Once the toolkit has started: takes that back, so that programs started
// from here see the environment the user gave.
void RestoreToolkitGLSetting();
