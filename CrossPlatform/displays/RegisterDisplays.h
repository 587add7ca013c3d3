#pragma once

// Records every display kind of this library with the class-name factory, so pages can make them by
// class name. The application calls it once at start-up, before any page is made; a second call changes
// nothing. Main thread.
void RegisterDisplays();
