// The floor for the paste benchmark: the toolkit's own single-line edit with
// nothing of ours, among the program's controls at the program's places: an
// edit, two tick boxes, a button that copies the edit's first 38 UTF-16 units
// into a second edit, and that edit.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <limits>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Floor"));
  window.move(100, 197);  // beside the program's window, not under it
  window.resize(275, 212);
  auto* input = new QLineEdit(QStringLiteral("Edit1"), &window);
  input->setMaxLength(std::numeric_limits<int>::max());
  input->setGeometry(16, 32, 241, 21);
  (new QCheckBox(QStringLiteral("One"), &window))->setGeometry(16, 56, 97, 17);
  (new QCheckBox(QStringLiteral("Two"), &window))->setGeometry(16, 72, 97, 17);
  auto* button = new QPushButton(QStringLiteral("Go"), &window);
  button->setGeometry(16, 96, 73, 17);
  auto* output = new QLineEdit(&window);
  output->setGeometry(16, 120, 241, 21);
  QObject::connect(button, &QPushButton::clicked, [input, output] { output->setText(input->text().left(38)); });
  window.show();
  return QApplication::exec();
}
