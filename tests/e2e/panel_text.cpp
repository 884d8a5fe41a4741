// SPDX-License-Identifier: MIT
// Draws lines of white 8 x 13 bitmap text on black with GLUT's own
// glutBitmapCharacter, as a window of the game's size would show them,
// and writes the window's pixels to standard output as a binary PPM
// (rows from the top). The end-to-end tests compare the game's help panel
// with it: what a text looks like, without reading the game's code.
//
//   tilora_panel_text X Y STEP LINE...   (the first line's raster position
//                                          at (X, Y), each next one STEP lower)
#include <GL/glut.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

int lineX = 0;
int lineY = 0;
int lineStep = 0;
int lineCount = 0;
char** lines = nullptr;

void display() {
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, kWidth, 0, kHeight, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glColor3f(1, 1, 1);
  for (int k = 0; k < lineCount; ++k) {
    glRasterPos2i(lineX, lineY - k * lineStep);
    for (const char* c = lines[k]; *c != '\0'; ++c) {
      glutBitmapCharacter(GLUT_BITMAP_8_BY_13, *c);
    }
  }
  glFinish();
  std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  printf("P6\n%d %d\n255\n", kWidth, kHeight);
  for (int row = kHeight - 1; row >= 0; --row) {
    fwrite(&pixels[static_cast<size_t>(row) * kWidth * 3], 1, kWidth * 3, stdout);
  }
  exit(fflush(stdout) == 0 ? 0 : 1);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
  glutInit(&argc, argv);
  if (argc < 4) {
    fprintf(stderr, "usage: %s X Y STEP LINE...\n", argv[0]);
    return 2;
  }
  lineX = atoi(argv[1]);
  lineY = atoi(argv[2]);
  lineStep = atoi(argv[3]);
  lineCount = argc - 4;
  lines = argv + 4;
  glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
  glutInitWindowSize(kWidth, kHeight);
  glutInitWindowPosition(800, 100);
  glutCreateWindow("panel text");
  glutDisplayFunc(display);
  glutMainLoop();
  return 0;
}
