// What the controller's operations do to the game's state, apart from the
// drawing: the mode flags, the counters, the level and the picture's name.
// The controller calls these before the drawing routines. None of them
// draws or touches a file, so the whole state table can be tested without
// a window.
//
//   event            loadFlag  playFlag  scanFlag  winFlag  other
//   New              0         0         1         0        (region recorded first when loadFlag
//   was 1) Level + / -      -         -         -         -        difficulty one up / down, within
//   0..10 choose a name    -         -         0         -        PuzzleName set
//     ... loaded     1         -         0         -        counters 0, difficulty 1
//   Play             -         1         -         -
//   Load             -         1         -         -
//   Cancel           1         1         0         -
#ifndef TILORA_SHELL_MODES_H
#define TILORA_SHELL_MODES_H

// New: the list opens. Returns 1 when the screen under the list holds a
// picture that must be recorded before the list covers it (loadFlag was 1),
// 0 otherwise.
int MODE_NEW();

// Level + (step 1) or Level - (step -1): the level within 0..10.
void MODE_LEVEL(int step);

// A name of the list was chosen: PuzzleName becomes entry's name.
void MODE_CHOOSE(int entry);

// The chosen picture was read (loaded 1) or not (0); the list is closed.
void MODE_CHOSEN(int loaded);

// Play: the picture is cut up and shuffled.
void MODE_PLAY();

// Load: a saved game resumed.
void MODE_LOADED();

// Cancel: the list closes over the recorded region.
void MODE_CANCEL();

#endif
