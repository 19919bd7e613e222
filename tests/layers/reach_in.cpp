// Two windows as the compiler sees them: with REACH_IN 0 the one keeps to its own controls and
// hands the other a value through its typed face (this compiles); each REACH_IN from 1 on is one
// way into the other window's controls, which the compiler must refuse (tests/layers/reach_in.cmake).
#include <string>

#include "platform/ui/form.h"

#if REACH_IN == 13
// A window file's own copy of the tests' access class, to make itself a key.
namespace gw::testing {
class HostAccess {
 public:
  static constexpr ui::HostKey key() { return ui::HostKey(); }
};
}  // namespace gw::testing
#endif

namespace gw::design {

class Receiving : public ui::OwnControls<Receiving> {
 public:
  explicit Receiving(ui::Forms& forms) : OwnControls(forms, "Receiving") {}
  // What other windows use.
  void take_value(const std::string& v) { c("txtValue").set_text(v); }

 protected:
  void build() override { add(ui::Kind::TextBox, "txtValue"); }
};

#if REACH_IN == 16
// A class of the window's file that derives from the window base to take the address of its
// accessor, which would apply to any window.
struct Peek : ui::Form {
  static ui::Control& into(ui::Form& window) { return (window.*&Peek::c)("txtValue", -1); }
};
#elif REACH_IN == 17
// The same through the other window's own base.
struct Peek : ui::OwnControls<Receiving> {
  static ui::Control& into(Receiving& window) { return (window.*&Peek::c)("txtValue", -1); }
};
#endif

class Giving : public ui::OwnControls<Giving> {
 public:
  Giving(ui::Forms& forms, Receiving& other) : OwnControls(forms, "Giving"), other_(other) {}

  void hand_over() {
    for (ui::Control* own : controls()) (void)own;
    if (active_control() == find("txtMine")) tab_next();
    auto own = &Giving::c;
    (void)(this->*own)("txtMine", -1);
    other_.take_value(c("txtMine").text());
#if REACH_IN == 1
    other_.host_control("txtValue").set_text("1");
#elif REACH_IN == 2
    other_.host_control(ui::HostKey(), "txtValue").set_text("1");
#elif REACH_IN == 3
    other_.host_control({}, "txtValue").set_text("1");
#elif REACH_IN == 4
    (void)other_.find("txtValue");
#elif REACH_IN == 5
    (void)other_.c("txtValue");
#elif REACH_IN == 6
    (void)other_.controls();
#elif REACH_IN == 7
    (void)static_cast<ui::Form&>(other_).controls();
#elif REACH_IN == 8
    (void)other_.active_control();
#elif REACH_IN == 9
    (void)other_.tab_order();
#elif REACH_IN == 10
    (void)other_.cancel_control();
#elif REACH_IN == 11
    (void)other_.shortcut_control("Ctrl+A");
#elif REACH_IN == 12
    (void)other_.find(gw::testing::HostAccess::key(), "txtValue");
#elif REACH_IN == 13
    (void)other_.find(gw::testing::HostAccess::key(), "txtValue");
#elif REACH_IN == 14
    // The address of the window's own accessor, applied to the other window.
    (void)(other_.*own)("txtValue", -1);
#elif REACH_IN == 15
    auto form_c = &ui::Form::c;
    (void)(other_.*form_c)("txtValue", -1);
#elif REACH_IN == 16 || REACH_IN == 17
    (void)Peek::into(other_);
#elif REACH_IN == 18
    (void)other_.add(ui::Kind::TextBox, "txtMore");
#endif
  }

 protected:
  void build() override { add(ui::Kind::TextBox, "txtMine"); }

 private:
  Receiving& other_;
};

}  // namespace gw::design
