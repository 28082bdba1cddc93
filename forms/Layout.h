#pragma once

#include <span>
#include <type_traits>
#include <variant>

#include "forms/Button.h"
#include "forms/CheckBox.h"
#include "forms/Edit.h"
#include "forms/Form.h"
#include "forms/Label.h"

// A form's stored layout: its window and one row per control, as data. The
// row's field says both where the created control goes and what kind it is.

template <class TOwner>
using TPublishedField = std::variant<TLabel* TOwner::*, TEdit* TOwner::*, TCheckBox* TOwner::*, TButton* TOwner::*>;

template <class TOwner>
struct TControlLayout {
  TPublishedField<TOwner> Field;
  const char* Name;
  TBounds Bounds;  // at the design resolution, within the client area
  const char16_t* Text = u"";
  int TabOrder = NoTabStop;
  void (TOwner::*OnClick)() = nullptr;       // buttons only
  TEdit* TOwner::*FocusControl = nullptr;    // labels only: the edit the label names
  const char16_t* AccessibleName = nullptr;  // where the text does not name the control
};

template <class TOwner>
struct TFormLayout {
  TFormSpec Form;
  std::span<const TControlLayout<TOwner>> Controls;
};

// True when every binding fits its row's kind: clicks on buttons, focus
// controls on labels. A layout states it with a static_assert.
template <class TOwner>
constexpr bool BindingsFitKinds(std::span<const TControlLayout<TOwner>> layout) {
  for (const TControlLayout<TOwner>& row : layout) {
    if (row.OnClick != nullptr && !std::holds_alternative<TButton* TOwner::*>(row.Field)) return false;
    if (row.FocusControl != nullptr && !std::holds_alternative<TLabel* TOwner::*>(row.Field)) return false;
  }
  return true;
}

// Creates the controls of `layout` on `form`, in row order, stores each in its
// field, binds the handlers, and finishes the form.
template <class TOwner>
void LoadLayout(TOwner& form, std::span<const TControlLayout<TOwner>> layout) {
  for (const TControlLayout<TOwner>& row : layout) {
    const TControlSpec design{row.Name, row.Bounds, row.Text, row.TabOrder, row.AccessibleName};
    std::visit(
        [&](auto field) {
          using TKind = std::remove_pointer_t<std::remove_reference_t<decltype(form.*field)>>;
          form.*field = &form.template InsertControl<TKind>(design);
        },
        row.Field);
  }
  for (const TControlLayout<TOwner>& row : layout) {
    if (auto* button = std::get_if<TButton* TOwner::*>(&row.Field); button != nullptr && row.OnClick != nullptr) {
      (form.**button)->OnClick = [&form, handler = row.OnClick] { (form.*handler)(); };
    }
    if (auto* label = std::get_if<TLabel* TOwner::*>(&row.Field); label != nullptr && row.FocusControl != nullptr) {
      (form.**label)->SetFocusControl(*(form.*row.FocusControl));
    }
  }
  form.Loaded();
}
