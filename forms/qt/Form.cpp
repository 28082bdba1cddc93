#include "forms/Form.h"

#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/Scaling.h"
#include "forms/qt/Peers.h"

namespace {

// System colours from the theme's palette. Linux desktops have no colour for
// an inactive title bar's gradient: it is Windows' default, a light blue-grey,
// in a light theme, and its dark counterpart (the same hue and saturation,
// the lightness mirrored) in a dark one, so the theme's text stays readable.
QColor ColorOf(TColor color, const QPalette& theme) {
  switch (color) {
    case clGradientInactiveCaption: {
      const QColor light(215, 228, 242);
      if (theme.color(QPalette::Window).lightnessF() >= 0.5) return light;
      float hue = 0;
      float saturation = 0;
      float lightness = 0;
      light.getHslF(&hue, &saturation, &lightness);
      return QColor::fromHslF(hue, saturation, 1.0f - lightness);
    }
    case clWindowText:
      break;
  }
  return theme.color(QPalette::WindowText);
}

int ScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : DesignDpi;
}

}  // namespace

TQtFormWindow::TQtFormWindow(const TBounds& outer) : FOuter(outer) {
  // Before the window manager frames the window its frame is unknown: start
  // with the outer size as the client size and correct it once it is known.
  move(outer.Left, outer.Top);
  resize(outer.Width, outer.Height);
}

void TQtFormWindow::SetColors(TColor background, TColor text) {
  FBackground = background;
  FText = text;
  ApplyColors();
}

void TQtFormWindow::ApplyColors() {
  const QPalette theme = QGuiApplication::palette();
  QPalette palette = theme;
  palette.setColor(QPalette::Window, ColorOf(FBackground, theme));
  palette.setColor(QPalette::WindowText, ColorOf(FText, theme));
  setPalette(palette);
}

bool TQtFormWindow::event(QEvent* event) {
  const bool result = QWidget::event(event);
  switch (event->type()) {
    case QEvent::ApplicationPaletteChange:  // the user switched between light and dark
      ApplyColors();
      break;
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
      if (!FFitted) FitFrameToOuterBounds();
      break;
    default:
      break;
  }
  return result;
}

void TQtFormWindow::FitFrameToOuterBounds() {
  if ((windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) != 0) return;
  const QRect frame = frameGeometry();
  const QRect client = geometry();
  const int frameWidth = frame.width() - client.width();
  const int frameHeight = frame.height() - client.height();
  if (frameWidth == 0 && frameHeight == 0) return;  // no frame reported (yet)
  FFitted = true;
  resize(FOuter.Width - frameWidth, FOuter.Height - frameHeight);
  move(FOuter.Left, FOuter.Top);  // a window's position is its frame's
}

TForm::TForm(const TFormSpec& design) : FPeer(std::make_unique<TFormPeer>()) {
  TFormPeer& peer = *FPeer;
  peer.Window = std::make_unique<TQtFormWindow>(design.Bounds);
  TQtFormWindow& window = *peer.Window;
  peer.GoneWatch = std::make_unique<TWindowGoneWatch>(window, [&window] { window.ForgetNativeWindow(); });
  window.setWindowTitle(QStringFromUnicode(design.Caption));

  // Qt has no character sets: DEFAULT_CHARSET is what it always does. A
  // missing face falls back to the system's own font at the same height;
  // asking for it only when it is there spares fontconfig a fallback search.
  const int dpi = ScreenDpi();
  QFont font = QApplication::font();
  if (const QString face = QString::fromLatin1(design.Font.Name); QFontDatabase::hasFamily(face)) {
    font.setFamily(face);
  }
  font.setPixelSize(std::max(1, -ScaleFontHeight(design.Font.Height, dpi)));
  window.setFont(font);
  // At the design resolution nothing is scaled, whatever the face's height.
  peer.TextHeight = dpi == DesignDpi ? DesignTextHeight : QFontMetrics(font).height();

  window.SetColors(design.Color, design.Font.Color);
  window.setAutoFillBackground(true);

  // The controls live on a client widget inside a scroll area, which shows
  // scroll bars only when the window is smaller than the controls need.
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  peer.Scroller = new QScrollArea;
  peer.Scroller->setFrameShape(QFrame::NoFrame);
  peer.Scroller->setFocusPolicy(Qt::NoFocus);  // not a stop in the controls' tab order
  peer.Scroller->viewport()->setBackgroundRole(QPalette::Window);
  peer.Scroller->viewport()->setAutoFillBackground(true);
  peer.Client = new QWidget;
  peer.Client->setAutoFillBackground(true);
  peer.Scroller->setWidget(peer.Client);
  layout->addWidget(peer.Scroller);
}

TForm::~TForm() = default;

std::string TForm::Caption() const { return CodePageFromQString(FPeer->Window->windowTitle()); }

TBounds TForm::BoundsRect() const {
  const QRect r = FPeer->Window->frameGeometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

bool TForm::Visible() const { return FPeer->Window->isVisible(); }

TControl* TForm::ActiveControl() const {
  const QWidget* focus = FPeer->Window->focusWidget();
  for (const auto& control : FControls) {
    if (control->Peer().Widget.get() == focus) return control.get();
  }
  return nullptr;
}

void TForm::Loaded() {
  const TBounds extent = ControlsExtent();
  FPeer->Client->setFixedSize(extent.Width, extent.Height);

  const std::vector<TControl*> tabStops = TabStopsInOrder();
  for (std::size_t i = 1; i < tabStops.size(); ++i) {
    QWidget::setTabOrder(tabStops[i - 1]->Peer().Widget.get(), tabStops[i]->Peer().Widget.get());
  }
  if (!tabStops.empty()) {
    QWidget* first = tabStops.front()->Peer().Widget.get();
    first->setFocus(Qt::OtherFocusReason);
    // The window is not shown yet, so no focus event selects the text now.
    if (auto* edit = qobject_cast<QLineEdit*>(first)) edit->selectAll();
  }
}

void TForm::Show() {
  FPeer->Window->show();
  FPeer->Window->activateWindow();
}

void TForm::Close() { FPeer->Window->close(); }
