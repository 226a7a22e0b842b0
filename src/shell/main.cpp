#include <QApplication>

int main(int argc, char* argv[]) {
  (void)argc;
  QApplication aplicacion(argc, argv);
  return 0;
}
