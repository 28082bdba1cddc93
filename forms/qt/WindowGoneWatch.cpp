#include "forms/qt/WindowGoneWatch.h"

#include <xcb/xcb.h>

#include <QCoreApplication>

TWindowGoneWatch::TWindowGoneWatch(QWidget& window, std::function<void()> forget)
    : FWindow(window), FForget(std::move(forget)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

TWindowGoneWatch::~TWindowGoneWatch() {
  if (QCoreApplication::instance() != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TWindowGoneWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;  // not X11: nothing else destroys our window
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
  const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
  // A window Qt destroyed itself is no longer the widget's by the time the
  // notice arrives.
  if (!FWindow.testAttribute(Qt::WA_WState_Created) || FWindow.internalWinId() != destroyed->window) return false;
  // The X window is gone: Qt must forget it rather than unmap or destroy it.
  FForget();
  QCoreApplication::exit(0);
  return true;
}
