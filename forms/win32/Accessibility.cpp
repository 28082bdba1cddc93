#include "forms/win32/Peers.h"

#include <oleacc.h>

// Windows names an edit for screen readers after the static text just before
// it; a control with no such label gets its name through the accessibility
// property service. Where the service is missing or only a stub (Wine), the
// control goes unnamed and works as before.
void SetAccessibleName(HWND control, const std::wstring& name) {
  IAccPropServices* services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                              reinterpret_cast<void**>(&services))) ||
      services == nullptr) {
    return;
  }
  services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, name.c_str());
  services->Release();
}
