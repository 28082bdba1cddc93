#pragma once

// The browser side of the form layer's peers. Only files of this folder
// include it.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "forms/Control.h"
#include "forms/Form.h"
#include "forms/web/Dom.h"

struct TControlPeer {
  TControlPeer(TDomHandle handle, TControlKind kind) : Handle(handle), Kind(kind) {}
  ~TControlPeer() { dom_control_destroy(Handle); }
  TControlPeer(const TControlPeer&) = delete;
  TControlPeer& operator=(const TControlPeer&) = delete;

  TDomHandle Handle;
  TControlKind Kind;
};

struct TFormPeer {
  TDomHandle Handle = 0;
};

// Scales `form` for the page's viewport. A CSS pixel is a pixel at 96 dpi,
// and the browser's zoom and the screen's pixel ratio scale the page as a
// screen of another resolution would: on a wide viewport the form keeps its
// design size. On a narrow one (a phone's) it is scaled as for the resolution
// at which its controls fill the width, margins as at the left, by the same
// rule as on every platform.
void FitFormToViewport(TForm& form);

// A control's text as the page holds it, whole or its first `units` units.
std::u16string DomText(TDomHandle control, std::size_t units = std::u16string::npos);
std::u16string TakePending(std::size_t units);

// Finds the form or control that an event from the page names. A handle the
// page gives out is a small number, its element's place in the page's list.
// Every kind keeps its table as untyped pointers, so that the module carries
// the table's code once, not once a kind.
class TDomTable {
 public:
  void Set(TDomHandle handle, void* object) {
    const auto index = static_cast<std::size_t>(handle);
    if (index >= FObjects.size()) FObjects.resize(index + 1, nullptr);
    FObjects[index] = object;
  }
  void* Get(TDomHandle handle) const {
    const auto index = static_cast<std::size_t>(handle);
    return handle >= 0 && index < FObjects.size() ? FObjects[index] : nullptr;
  }

 private:
  std::vector<void*> FObjects;
};

template <class TKind>
class TDomRegistry {
 public:
  void Add(TDomHandle handle, TKind* control) { FTable.Set(handle, control); }
  void Remove(TDomHandle handle) { FTable.Set(handle, nullptr); }
  TKind* Find(TDomHandle handle) const { return static_cast<TKind*>(FTable.Get(handle)); }

 private:
  TDomTable FTable;
};
