#pragma once
// Dropdown: a caption showing the chosen option, and a list that opens on a
// press and closes on a choice or a tap outside it.
//
// The open list is real objects, so what a player would see can be inspected:
// Show() builds a "Dropdown List" child (with its own top-most canvas) holding
// one "Item <i>: <text>" per option. Each item copies the images and texts of
// the template's item (the parent of `itemText`), with the label set to the
// option's text, stacked downward one item height apart. Restyling the
// template therefore restyles every item shown afterwards.

#include <string>
#include <vector>

#include "platform/scene/assets.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"

namespace wm {

/// One line of a dropdown.
struct DropdownOption {
  static constexpr const char* kTypeName = "DropdownOption";
  std::string text;   ///< shown in the caption and the item label
  Ref<Sprite> image;  ///< optional picture of the line
  static void Reflect(RecordInfo<DropdownOption>& r) {
    r.Field("text", &DropdownOption::text).Field("image", &DropdownOption::image);
  }
};

class Dropdown : public Selectable {
  WM_COMPONENT(Dropdown, Selectable)
  /// The lines, in order.
  std::vector<DropdownOption> options;
  /// Shows the chosen option's text.
  Ref<Text> captionText;
  /// The label inside the template's item; its parent object is the item that each line copies.
  Ref<Text> itemText;
  /// The list template (stored inactive in the scene); "template" in scene files.
  Ref<GameObject> itemTemplate;
  /// Runs when the chosen index changes, with the new index (int).
  UiEvent onValueChanged;

  /// Index of the chosen option (0 when there are none).
  int32_t value() const { return value_; }
  /// Chooses an option, clamped to the options there are; fires onValueChanged when it changes.
  void SetValue(int32_t index);
  /// Chooses without firing onValueChanged.
  void SetValueWithoutNotify(int32_t index);
  /// Removes every option; the choice goes back to 0 without notice.
  void ClearOptions();
  /// Appends one option per text, in order.
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<DropdownOption>& more);
  /// Writes the chosen option's text into the caption.
  void RefreshShownValue();

  /// Opens the list when interactable, enabled and active; does nothing when it is already open.
  void Show();
  /// Closes the list (its objects go at the end of the frame).
  void Hide();
  /// True while the list is open.
  bool IsExpanded() const;
  /// The open list's object, or null.
  GameObject* list() const;

  /// A press opens the list, or closes it when open.
  void Press() override;
  void OnEnable() override;
  void OnDisable() override { Hide(); }

  static void Reflect(TypeInfo<Dropdown>& t) {
    t.Field("options", &Dropdown::options)
        .Field("value", &Dropdown::value_)
        .Field("captionText", &Dropdown::captionText)
        .Field("itemText", &Dropdown::itemText)
        .Field("template", &Dropdown::itemTemplate)
        .Field("onValueChanged", &Dropdown::onValueChanged)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide)
        .Method("SetValue", &Dropdown::SetValue);
  }

 private:
  int32_t Clamped(int32_t index) const;
  GameObject* TemplateItem() const;
  int32_t value_ = 0;
  Ref<GameObject> list_;
  bool reportedNoTemplate_ = false;
};

/// One line of an open dropdown list; a press chooses it and closes the list.
class DropdownItem : public Selectable {
  WM_COMPONENT(DropdownItem, Selectable)
  /// The dropdown this line belongs to.
  Ref<Dropdown> dropdown;
  /// The option's index.
  int32_t index = 0;

  void Press() override;

  static void Reflect(TypeInfo<DropdownItem>& t) {
    t.Field("dropdown", &DropdownItem::dropdown).Field("index", &DropdownItem::index);
  }
};

/// Canvas order of an open dropdown list: above every ordinary canvas.
inline constexpr int32_t kDropdownListSortingOrder = 30000;

}  // namespace wm
