// The floor for the paste benchmark: the toolkit's own single-line edit with
// nothing of ours, at the program's places: an edit, a button that copies its
// first 38 UTF-16 units into a second edit, and that edit.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <limits>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Floor"));
  window.move(617, 197);
  window.resize(275, 212);
  auto* input = new QLineEdit(&window);
  input->setMaxLength(std::numeric_limits<int>::max());
  input->setGeometry(16, 32, 241, 21);
  auto* button = new QPushButton(QStringLiteral("Go"), &window);
  button->setGeometry(16, 96, 73, 17);
  auto* output = new QLineEdit(&window);
  output->setGeometry(16, 120, 241, 21);
  QObject::connect(button, &QPushButton::clicked, [input, output] { output->setText(input->text().left(38)); });
  window.show();
  return QApplication::exec();
}
