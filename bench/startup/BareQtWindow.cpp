// The floor for the start-up benchmark: an empty Qt window of the program's
// size and place, and nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Floor"));
  window.move(617, 197);
  window.resize(283, 239);
  window.show();
  return QApplication::exec();
}
