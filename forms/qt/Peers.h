#pragma once

// The Qt side of the form layer's peers. Only files of this folder include it.

#include <QFont>
#include <QLineEdit>
#include <QScrollBar>
#include <QWidget>
#include <memory>

#include "forms/Bounds.h"
#include "forms/Form.h"
#include "forms/qt/WindowGoneWatch.h"

struct TControlPeer {
  TControlPeer(QWidget* widget, TControlKind kind) : Widget(widget), Kind(kind) {}
  std::unique_ptr<QWidget> Widget;
  TControlKind Kind;
};

// The top-level window, and the controls' parent. It keeps its outer size,
// frame included, once the window manager has told how wide the frame is, and
// scrolls the controls itself when it is smaller than they need: with no
// scroll area between them, a screen reader finds the controls right inside
// the window.
class TQtFormWindow : public QWidget {
 public:
  explicit TQtFormWindow(const TBounds& outer);

  // The area the controls cover, from the client area's origin.
  void SetControlsExtent(QSize extent);
  bool ScrollBarsShown() const { return FHorizontal->isVisibleTo(this) || FVertical->isVisibleTo(this); }
  // Lets go of a native window that someone else destroyed.
  void ForgetNativeWindow() { destroy(false, false); }
  // The form's and its text's system colours, now and whenever the theme changes.
  void SetColors(TColor background, TColor text);

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitFrameToOuterBounds();
  void ApplyColors();
  void UpdateScrollBars();
  void ScrollTo(QPoint offset);

  TBounds FOuter;
  TColor FBackground = clGradientInactiveCaption;
  TColor FText = clWindowText;
  QScrollBar* FHorizontal;  // children, shown only when needed
  QScrollBar* FVertical;
  QSize FExtent;
  QPoint FOffset;  // how far the controls are scrolled
  bool FFitted = false;
};

struct TFormPeer {
  std::unique_ptr<TQtFormWindow> Window;
  std::unique_ptr<TWindowGoneWatch> GoneWatch;
};

// A line edit that selects its whole text when it gains the focus from the
// keyboard or the window's activation, and keeps the caret where a mouse
// click puts it. Its undo is the native Windows edit's: one step back, which
// undoing again takes forward, with what was typed in one go as one step.
// Qt's own undo keeps a record of every character ever inserted or removed,
// hundreds of megabytes after a few large pastes; this one keeps one text.
class TQtLineEdit : public QLineEdit {
 public:
  TQtLineEdit(const QString& text, QWidget* parent);

  // Sets the text as code does: nothing to undo afterwards.
  void SetTextFromCode(const QString& text);
  void Undo();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void UserEdited(const QString& text);
  void ForgetToolkitHistory();

  QString FShown;      // the text after the last change
  QString FUndoText;   // what Undo brings back
  int FUndoCursor = 0;
  bool FCanUndo = false;
  int FTypingEnd = -1;  // where the caret is after a run of typing, or -1
  bool FLastWasUndo = false;
  qsizetype FRecorded = 0;  // characters in Qt's own record since it last forgot
  bool FForgetScheduled = false;
};

QString QStringFromUnicode(std::u16string_view text);
// A QString's UTF-16 units, without a copy.
std::u16string_view UnitsOf(const QString& text);
std::string CodePageFromQString(const QString& text);

// The parent of `owner`'s controls.
QWidget* ClientOf(TForm& owner);

