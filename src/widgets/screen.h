// The screen: where every routine draws and reads, and the one way it is
// presented to the player.
#ifndef TILORA_WIDGETS_SCREEN_H
#define TILORA_WIDGETS_SCREEN_H

void SCREEN_DRAW();     // selects the screen for drawing
void SCREEN_PRESENT();  // shows the screen as it stands in the window

#endif
