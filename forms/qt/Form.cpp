#include "forms/Form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "forms/Scaling.h"
#include "forms/ThemeColors.h"
#include "forms/Toolkit.h"
#include "forms/qt/Peers.h"

namespace {

// System colours from the theme's palette. Linux desktops have no colour for
// an inactive title bar's gradient: it is Windows' default, a light blue-grey,
// in a light theme, and its dark counterpart (the same hue and saturation,
// the lightness mirrored) in a dark one, so the theme's text stays readable.
QColor ColorOf(TColor color, const QPalette& theme) {
  switch (color) {
    case clGradientInactiveCaption: {
      const bool lightTheme = theme.color(QPalette::Window).lightnessF() >= 0.5;
      const TRgb rgb = lightTheme ? GradientInactiveCaptionLight : MirroredLightness(GradientInactiveCaptionLight);
      return QColor(rgb.Red, rgb.Green, rgb.Blue);
    }
    case clWindowText:
      break;
  }
  return theme.color(QPalette::WindowText);
}

// A screen reader announces a window by its top-level object's role: a plain
// widget would be a "filler".
QAccessibleInterface* FormAccessible(const QString&, QObject* object) {
  auto* window = dynamic_cast<TQtFormWindow*>(object);
  return window != nullptr ? new QAccessibleWidget(window, QAccessible::Window) : nullptr;
}

}  // namespace

TQtFormWindow::TQtFormWindow(const TBounds& outer)
    : FOuter(outer), FHorizontal(new QScrollBar(Qt::Horizontal, this)), FVertical(new QScrollBar(Qt::Vertical, this)) {
  // Before the window manager frames the window its frame is unknown: start
  // with the outer size as the client size and correct it once it is known.
  move(outer.Left, outer.Top);
  resize(outer.Width, outer.Height);
  for (QScrollBar* bar : {FHorizontal, FVertical}) {
    bar->hide();
    bar->setFocusPolicy(Qt::NoFocus);  // not a stop in the controls' tab order
    QObject::connect(bar, &QScrollBar::valueChanged, this,
                     [this] { ScrollTo({FHorizontal->value(), FVertical->value()}); });
  }
}

void TQtFormWindow::SetControlsExtent(QSize extent) {
  FExtent = extent;
  UpdateScrollBars();
}

void TQtFormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UpdateScrollBars();
}

void TQtFormWindow::UpdateScrollBars() {
  const int thickness = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  bool horizontal = FExtent.width() > width();
  bool vertical = FExtent.height() > height();
  if (horizontal && !vertical) vertical = FExtent.height() > height() - thickness;
  if (vertical && !horizontal) horizontal = FExtent.width() > width() - thickness;
  const QSize page(std::max(0, width() - (vertical ? thickness : 0)), std::max(0, height() - (horizontal ? thickness : 0)));
  const int line = std::max(1, fontMetrics().height());

  FHorizontal->setGeometry(0, page.height(), page.width(), thickness);
  FHorizontal->setRange(0, horizontal ? FExtent.width() - page.width() : 0);
  FHorizontal->setPageStep(std::max(1, page.width()));
  FHorizontal->setSingleStep(line);
  FHorizontal->setVisible(horizontal);
  FVertical->setGeometry(page.width(), 0, thickness, page.height());
  FVertical->setRange(0, vertical ? FExtent.height() - page.height() : 0);
  FVertical->setPageStep(std::max(1, page.height()));
  FVertical->setSingleStep(line);
  FVertical->setVisible(vertical);
  FHorizontal->raise();
  FVertical->raise();
  ScrollTo({FHorizontal->value(), FVertical->value()});
}

void TQtFormWindow::ScrollTo(QPoint offset) {
  const QPoint delta = FOffset - offset;
  if (delta.isNull()) return;
  FOffset = offset;
  for (QObject* child : children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (widget != nullptr && widget != FHorizontal && widget != FVertical) widget->move(widget->pos() + delta);
  }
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

TFormPeerPtr ToolkitCreateForm(TForm& /*form*/, const TFormSpec& design) {
  // Before the first window is made: Qt may ask for a widget's accessible
  // interface as soon as the widget exists, and keeps what it got.
  static const bool announcedAsWindow = [] {
    QAccessible::installFactory(FormAccessible);
    return true;
  }();
  (void)announcedAsWindow;

  TFormPeerPtr peer(new TFormPeer);
  peer->Window = std::make_unique<TQtFormWindow>(design.Bounds);
  TQtFormWindow& window = *peer->Window;
  peer->GoneWatch = std::make_unique<TWindowGoneWatch>(window, [&window] { window.ForgetNativeWindow(); });
  window.setWindowTitle(QStringFromUnicode(design.Caption));
  window.SetColors(design.Color, design.Font.Color);
  window.setAutoFillBackground(true);
  return peer;
}

void TFormPeerDeleter::operator()(TFormPeer* peer) const { delete peer; }

int ToolkitScreenDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? qRound(screen->logicalDotsPerInchY()) : DesignDpi;
}

// Qt has no character sets: fcDefaultCharset is what it always does. A
// missing face falls back to the system's own font at the same height;
// asking for it only when it is there spares fontconfig a fallback search.
void ToolkitSetFormFont(TFormPeer& form, const TFontSpec& design, int height) {
  QFont font = QApplication::font();
  if (const QString face = QString::fromLatin1(design.Name); QFontDatabase::hasFamily(face)) font.setFamily(face);
  font.setPixelSize(std::max(1, -height));
  form.Window->setFont(font);
}

int ToolkitMeasureTextHeight(const TFormPeer& form) { return QFontMetrics(form.Window->font()).height(); }

void ToolkitFitControls(TForm& form) {
  const TBounds extent = form.ControlsExtent();
  form.Peer().Window->SetControlsExtent({extent.Width, extent.Height});
}

// A screen reader reads a window's children in their order, which raising
// each in turn gives (the controls never overlap); Tab follows the tab chain.
void ToolkitSetControlOrder(TForm& /*form*/, const std::vector<TControl*>& order) {
  QWidget* lastStop = nullptr;
  for (const TControl* control : order) {
    QWidget* widget = control->Peer().Widget.get();
    widget->raise();
    if (control->TabOrder() == NoTabStop) continue;
    if (lastStop != nullptr) QWidget::setTabOrder(lastStop, widget);
    lastStop = widget;
  }
}

void ToolkitFocusFirst(TFormPeer& /*form*/, TControlPeer& control) {
  control.Widget->setFocus(Qt::OtherFocusReason);
  // The window is not shown yet, so no focus event selects the text now.
  if (auto* edit = qobject_cast<QLineEdit*>(control.Widget.get())) edit->selectAll();
}

bool ToolkitIsActiveControl(const TFormPeer& form, const TControlPeer& control) {
  return control.Widget.get() == form.Window->focusWidget();
}

std::u16string ToolkitFormCaption(const TFormPeer& form) { return form.Window->windowTitle().toStdU16String(); }

TBounds ToolkitFormBounds(const TFormPeer& form) {
  const QRect r = form.Window->frameGeometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

bool ToolkitFormVisible(const TFormPeer& form) { return form.Window->isVisible(); }

void ToolkitShowForm(TFormPeer& form) {
  form.Window->show();
  form.Window->activateWindow();
}

void ToolkitCloseForm(TFormPeer& form) { form.Window->close(); }
