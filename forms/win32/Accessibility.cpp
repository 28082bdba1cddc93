#include "forms/win32/Peers.h"

#include <oleacc.h>

// Windows names an edit for screen readers after the static text just before
// it; a control with no such label gets its name through the accessibility
// property service. Where the service is missing or only a stub (Wine), the
// control goes unnamed and works as before.
//
// COM is loaded and started only here, when a screen reader first asks for a
// window's accessible object: most starts never need it, and loading it with
// the program costs every start.
namespace {

using TCoInitializeEx = HRESULT(WINAPI*)(void*, DWORD);
using TCoCreateInstance = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
using TCoUninitialize = void(WINAPI*)();

struct TCom {
  HMODULE Library = nullptr;
  TCoCreateInstance CreateInstance = nullptr;
  TCoUninitialize Uninitialize = nullptr;
  bool Started = false;
};

TCom Com;

template <class TFunction>
TFunction Export(HMODULE library, const char* name) {
  return reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

bool StartCom() {
  if (Com.Started) return true;
  if (Com.Library == nullptr) Com.Library = LoadLibraryW(L"ole32.dll");
  if (Com.Library == nullptr) return false;
  const auto initialize = Export<TCoInitializeEx>(Com.Library, "CoInitializeEx");
  Com.CreateInstance = Export<TCoCreateInstance>(Com.Library, "CoCreateInstance");
  Com.Uninitialize = Export<TCoUninitialize>(Com.Library, "CoUninitialize");
  if (initialize == nullptr || Com.CreateInstance == nullptr || Com.Uninitialize == nullptr) return false;
  Com.Started = SUCCEEDED(initialize(nullptr, COINIT_APARTMENTTHREADED));
  return Com.Started;
}

}  // namespace

void SetAccessibleName(HWND control, const std::wstring& name) {
  IAccPropServices* services = nullptr;
  if (!StartCom() ||
      FAILED(Com.CreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                reinterpret_cast<void**>(&services))) ||
      services == nullptr) {
    return;
  }
  services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME, name.c_str());
  services->Release();
}

void EndAccessibility() {
  if (Com.Started) Com.Uninitialize();
  Com.Started = false;
}
