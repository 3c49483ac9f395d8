#pragma once
// The probe picture pBkgnd and its label lblProbe as the probe qualification drives them.
#include "host/ProbeQualification.h"
#include "workflow/MainWindowModel.h"

namespace zantrel {

class MainProbeView : public ProbeView {
 public:
  explicit MainProbeView(MainWindowModel& model) : model_(model) {}

  std::string Caption() override { return model_.lblProbe.text; }
  void SetCaption(const std::string& text) override {
    // The qualification hands over translated texts; the label's own caption is translated
    // when shown.
    model_.lblProbe.literal = text != kCaption;
    model_.SetText(model_.lblProbe, text);
  }
  void SetEnabled(bool enabled) override {
    model_.SetEnabled(model_.pBkgnd, enabled);
    model_.SetEnabled(model_.lblProbe, enabled);
  }

  static constexpr const char* kCaption = "Click to Qualify";

 private:
  MainWindowModel& model_;
};

}  // namespace zantrel
