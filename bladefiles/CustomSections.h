#pragma once
// The custom sections window as logic: the current zone's sections as a multiple-choice list,
// chosen one by one or with the quick choices All, None, Default and Base/Tip.
#include <functional>
#include <string>
#include <vector>

#include "bladefiles/BladeContext.h"

namespace zantrel {

class CustomSections : public SectionObserver {
 public:
  // Listens to the section reader of the context, so a re-read refreshes the list.
  explicit CustomSections(BladeContext& blade);
  ~CustomSections() override;
  CustomSections(const CustomSections&) = delete;
  CustomSections& operator=(const CustomSections&) = delete;

  // lstSect: one entry per section label; chosen[i] marks entry i as chosen in the list.
  struct List {
    std::vector<std::string> entries;
    std::vector<bool> chosen;
  };
  List lstSect;
  std::string caption = "Select Custom Sections";
  bool shown = false;

  // Rebuilds the list from the current zone's section table.
  void SectionUpdate() override;
  // Every section of the current zone selected.
  void selAll();

  void Form_Load();
  void cmdAll_Click();
  void cmdNone_Click();
  void cmdDefault_Click();
  void cmdBaseTip_Click();
  // Stores the list's choice; closes the window when at least one section is chosen.
  void cmdOK_Click();
  void cmdCancel_Click();

  // The operator choosing in the list (entries outside the list are ignored).
  void Choose(int entry, bool chosen);

  // The view listens here.
  void SetListener(std::function<void()> listener) { listener_ = std::move(listener); }

 private:
  void Changed() const {
    if (listener_) listener_();
  }
  void SelectBySetting(const std::string& path, const char* word, bool fromStart);

  BladeContext& blade_;
  std::function<void()> listener_;
};

// Shows the custom sections window without blocking; tests script it.
class CustSectionsView {
 public:
  virtual ~CustSectionsView() = default;
  virtual void Show(CustomSections& form) = 0;
};

}  // namespace zantrel
