#pragma once

// What the page's script (page/tajnovec.js) does for the form layer: the only
// way this backend reaches the browser. Controls and forms are handles the
// script gives out. Texts cross as UTF-16 units in the module's memory: the
// script copies into a buffer that this side made, never allocates in it.

#include <cstddef>
#include <cstdint>

#define TAJNOVEC_DOM(name) __attribute__((import_module("dom"), import_name(#name)))

using TDomHandle = std::int32_t;

enum class TDomKind : std::int32_t { Label, Edit, CheckBox, Button };

extern "C" {

// The form's client area, hidden until shown; the page takes its title and
// background colours (0xRRGGBB) for the light and the dark scheme.
TAJNOVEC_DOM(form_create)
TDomHandle dom_form_create(const char16_t* caption, std::size_t length, std::int32_t light, std::int32_t dark);
TAJNOVEC_DOM(form_show) void dom_form_show(TDomHandle form);
TAJNOVEC_DOM(form_close) void dom_form_close(TDomHandle form);
// Takes the form out of the page, once its controls are gone.
TAJNOVEC_DOM(form_destroy) void dom_form_destroy(TDomHandle form);
TAJNOVEC_DOM(form_visible) bool dom_form_visible(TDomHandle form);
// Puts the controls in this order in the document: the order of Tab and of
// a screen reader's reading.
TAJNOVEC_DOM(form_order) void dom_form_order(TDomHandle form, const TDomHandle* controls, std::size_t count);
// Sets the form's font size in CSS pixels.
TAJNOVEC_DOM(form_font) void dom_form_font(TDomHandle form, std::int32_t fontPixels);
// The height of a line of the form's text in its font, as a toolkit's font
// metrics give it. (The page lays itself out to measure it.)
TAJNOVEC_DOM(form_text_height) std::int32_t dom_form_text_height(TDomHandle form);
// Whether the page's viewport is narrower than `width` CSS pixels, told by a
// media query, without laying the page out.
TAJNOVEC_DOM(viewport_narrower) bool dom_viewport_narrower(std::int32_t width);
// The width of the page's viewport in CSS pixels, without a classic scroll
// bar's width (the page lays itself out to tell).
TAJNOVEC_DOM(viewport_width) std::int32_t dom_viewport_width();
// The browser window's place and outer size on the screen.
TAJNOVEC_DOM(form_window_bounds) void dom_form_window_bounds(std::int32_t* bounds);

// A control with its id (the control's name, an identifier, so ASCII), text,
// and place; a label's width and height are its text's.
TAJNOVEC_DOM(control_create)
TDomHandle dom_control_create(TDomHandle form, TDomKind kind, const char* name, std::size_t nameLength,
                              const char16_t* text, std::size_t length, bool tabStop);
TAJNOVEC_DOM(control_destroy) void dom_control_destroy(TDomHandle control);
// Moves the control; a label keeps the size of its text.
TAJNOVEC_DOM(control_place)
void dom_control_place(TDomHandle control, std::int32_t left, std::int32_t top, std::int32_t width,
                       std::int32_t height);
TAJNOVEC_DOM(control_bounds) void dom_control_bounds(TDomHandle control, std::int32_t* bounds);
// Focuses the control as the window's activation does: an edit's whole text
// is selected.
TAJNOVEC_DOM(control_focus) void dom_control_focus(TDomHandle control);
TAJNOVEC_DOM(control_focused) bool dom_control_focused(TDomHandle control);
// The control whose element is just before this one's in the document, or -1.
TAJNOVEC_DOM(control_before) TDomHandle dom_control_before(TDomHandle control);
TAJNOVEC_DOM(control_accessible_name)
void dom_control_accessible_name(TDomHandle control, const char16_t* name, std::size_t length);
// The label names the control for screen readers; clicking it does nothing.
TAJNOVEC_DOM(label_names) void dom_label_names(TDomHandle label, TDomHandle control);

// A control's text (an edit's value, any other's caption), or a form's (the
// page's title).
TAJNOVEC_DOM(text_length) std::size_t dom_text_length(TDomHandle control);
TAJNOVEC_DOM(text_copy)
void dom_text_copy(TDomHandle control, std::size_t start, std::size_t count, char16_t* into);
// Sets an edit's text as code does: no event, nothing to undo.
TAJNOVEC_DOM(text_set) void dom_text_set(TDomHandle control, const char16_t* text, std::size_t length);
// An edit's selection in units, start and end.
TAJNOVEC_DOM(edit_selection) void dom_edit_selection(TDomHandle control, std::size_t* startAndEnd);
// Replaces the selection as typing does, with the browser's undo.
TAJNOVEC_DOM(edit_insert) void dom_edit_insert(TDomHandle control, const char16_t* text, std::size_t length);

TAJNOVEC_DOM(check_get) bool dom_check_get(TDomHandle control);
TAJNOVEC_DOM(check_set) void dom_check_set(TDomHandle control, bool checked);

// NFC by the browser's String.prototype.normalize. Returns the result's length
// in units; dom_take_pending copies it.
TAJNOVEC_DOM(normalize) std::size_t dom_normalize(const char16_t* text, std::size_t length);
// Copies the text the page holds for this side: a normalised piece, or what
// an event brought (a paste).
TAJNOVEC_DOM(take_pending) void dom_take_pending(char16_t* into);

// The page's path in its address, for the name a program file would give;
// dom_take_pending copies it.
TAJNOVEC_DOM(page_path) std::size_t dom_page_path();

}  // extern "C"

#undef TAJNOVEC_DOM
