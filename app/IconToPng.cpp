// Build tool: writes the program's .ico as the PNG that desktop icon themes
// want, at any size, so the picture is drawn once.
// Usage: icon_to_png IN.ico OUT.png [SIZE]
#include <QImage>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s IN.ico OUT.png [SIZE]\n", argv[0]);
    return 2;
  }
  QImage icon(QString::fromLocal8Bit(argv[1]));
  if (!icon.isNull() && argc == 4) {
    const int size = std::atoi(argv[3]);
    // Whole multiples keep the drawn pixels sharp; other sizes are smoothed.
    const bool whole = size >= icon.width() && size % icon.width() == 0;
    icon = size > 0 ? icon.scaled(size, size, Qt::KeepAspectRatio,
                                  whole ? Qt::FastTransformation : Qt::SmoothTransformation)
                    : QImage();
  }
  if (icon.isNull() || !icon.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "%s: cannot convert %s to %s\n", argv[0], argv[1], argv[2]);
    return 1;
  }
  return 0;
}
