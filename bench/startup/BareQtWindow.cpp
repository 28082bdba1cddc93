// The floor for the start-up benchmark: an empty Qt window of the program's
// size and place, and nothing else. With --text it also shows one line of
// text, which is what starting the font system costs every window that has
// any.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
  const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Floor"));
  window.move(617, 197);
  window.resize(283, 239);
  if (withText) (new QLabel(QStringLiteral("Text:"), &window))->move(16, 16);
  window.show();
  return QApplication::exec();
}
