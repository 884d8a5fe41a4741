// The window and the fixed main screen: opening the window, the display
// callback, and the title, move and level texts.
#ifndef TILORA_SHELL_MAIN_SCREEN_H
#define TILORA_SHELL_MAIN_SCREEN_H

// Opens the game's window (640 x 480 at (100, 100), double-buffered RGB,
// the title) and sets `window`; argc and argv go to glutInit. Asks Mesa for
// its software renderer unless the player chose otherwise. Registers no
// callback: the caller does.
void MAIN_OPEN_WINDOW(int* argc, char** argv);

void myInit();     // pixel coordinates and the initial GL state
void myDisplay();  // first call draws the main screen, later ones present
void MAIN_WINDOW();
void TEXT_COPYRIGHT();
void TEXT_MOVE_COUNT();
void TEXT_DIFFICULTY();

#endif
