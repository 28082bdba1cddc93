#pragma once

#include <QAbstractNativeEventFilter>
#include <QWidget>
#include <functional>

// Ends the program as closing the window does when another X client destroys
// the form's window (xdotool windowclose, XKillClient's cousin
// XDestroyWindow): Qt would otherwise run on with no window at all. Watches
// from its construction to its destruction.
class TWindowGoneWatch : public QAbstractNativeEventFilter {
 public:
  // `forget` makes Qt let go of the native window without touching it.
  TWindowGoneWatch(QWidget& window, std::function<void()> forget);
  ~TWindowGoneWatch() override;
  TWindowGoneWatch(const TWindowGoneWatch&) = delete;
  TWindowGoneWatch& operator=(const TWindowGoneWatch&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  QWidget& FWindow;
  std::function<void()> FForget;
};
