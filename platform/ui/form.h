// Window model: controls, load and unload, showing, focus and tab order.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/control.h"

namespace gw::ui {
class HostKey;
}

// The code that drives windows from outside them, each through its own access class. The classes
// are declared here whole, so that a file that includes this one (every window does) cannot
// define a class of these names of its own; the key each gives is defined in the access header of
// its own folder (app/, runner/, tests/support/, bench/ host_access.h), which no window includes,
// so that a window's call of key() is refused as a function never defined.
namespace gw::app {
class HostAccess {
 public:
  static constexpr ui::HostKey key();
};
}  // namespace gw::app
namespace gw::runner {
class HostAccess {
 public:
  static constexpr ui::HostKey key();
};
}  // namespace gw::runner
namespace gw::testing {
class HostAccess {
 public:
  static constexpr ui::HostKey key();
};
}  // namespace gw::testing
namespace gw::bench {
class HostAccess {
 public:
  static constexpr ui::HostKey key();
};
}  // namespace gw::bench

namespace gw::ui {

class Forms;
class Host;

// The key to a window's controls from outside the window. Only the front-end, the scenario
// runner, the tests and the benchmarks make one (each through its HostAccess), so a window's
// code that reaches into another window's controls does not compile: what one window hands
// another goes through the typed face of named methods that the receiving window offers.
class HostKey {
 private:
  constexpr HostKey() = default;
  friend class gw::app::HostAccess;
  friend class gw::runner::HostAccess;
  friend class gw::testing::HostAccess;
  friend class gw::bench::HostAccess;
};

template <class Self>
class OwnControls;

// A window: its controls, load and unload, showing, focus and tab order. A window class derives
// from OwnControls<itself>, which gives its code, and no other's, its own controls.
class Form {
 public:
  Form(Forms& forms, std::string name);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& name() const { return name_; }
  Forms& forms() const { return forms_; }
  Host& host() const;

  bool is_loaded() const { return loaded_; }
  bool is_visible() const { return loaded_ && visible_; }

  // Loads the window when it is not loaded: builds its controls as designed and runs
  // its load handler. Touching a control does this implicitly.
  void load();
  // Runs the unload handler (which may cancel) and discards the controls; form-level
  // variables of the derived class keep their values. Returns false when cancelled.
  // Unloading a window that is not loaded does nothing and returns true.
  bool unload();
  // Shows the window modally through the host; returns when it is unloaded or hidden.
  void show_modal();
  void show();
  void hide();

  const std::string& caption() const { return caption_; }
  void set_caption(const std::string& c);

  // The host's way to the window's controls (HostKey): the front-end, the scenario runner,
  // the tests and the benchmarks drive a window through these. A control by name and index
  // (-1: not a control array), loading the window first as the window's own c() does.
  Control& host_control(HostKey, std::string_view name, int index = -1) { return c(name, index); }
  // Without loading; nullptr when absent or not loaded.
  Control* find(HostKey, std::string_view name, int index = -1) const { return find(name, index); }
  std::vector<Control*> controls(HostKey) const { return controls(); }
  Control* active_control(HostKey) const { return active_; }
  std::vector<Control*> tab_order(HostKey) const { return tab_order(); }
  Control* cancel_control(HostKey) const { return cancel_control(); }
  Control* shortcut_control(HostKey, std::string_view keys) const { return shortcut_control(keys); }

  // Focus and tab order.
  // Moves the focus as a user would: LostFocus of the control that had it, then
  // GotFocus of this one. A control that cannot take the focus is refused (false).
  bool set_focus(Control& ctl);
  bool can_focus(const Control& ctl) const;
  // The frame (or other container) holding the control, directly or further out, that is
  // hidden, resp. disabled: the innermost such; nullptr when there is none. A control inside
  // it can be neither seen nor used, whatever its own Visible and Enabled say.
  const Control* hidden_container(const Control& ctl) const;
  const Control* disabled_container(const Control& ctl) const;
  // The tab strip whose page holds the control (or a frame holding it) when another page of
  // it is shown: the control is out of sight. nullptr when it lies on no page or on the
  // shown one. `page`, when given, receives the page that holds it.
  const Control* strip_showing_another_page(const Control& ctl, int* page = nullptr) const;
  // Moves the focus to the next control in tab order (a Tab key).
  void tab_next();

  // Whether the user can operate the control: it, the frames that hold it and, for a menu
  // item, the menus above it are enabled and visible, and its tab page is the one shown.
  bool operable(const Control& ctl) const;

  int mouse_pointer() const { return mouse_pointer_; }
  void set_mouse_pointer(int p);

  // Observers of the window itself (loaded, unloaded, shown, hidden, caption).
  enum class Event { Loaded, Unloaded, Shown, Hidden, Caption, MousePointer };
  using Observer = std::function<void(Form&, Event)>;
  int observe(Observer o);
  void unobserve(int id);

 protected:
  // Creates the controls as the window is designed (captions, lists, enablement).
  virtual void build() = 0;
  virtual void Form_Load() {}
  virtual void Form_Activate() {}
  virtual void Form_Unload(int& cancel) { (void)cancel; }

 private:
  // The window's own controls, for OwnControls to give its window class alone.
  template <class Self>
  friend class OwnControls;
  // By name and index (-1: not a control array). Loads the window first.
  Control& c(std::string_view name, int index = -1);
  // By name without loading (nullptr when absent or not loaded), all of them, the one with the
  // focus, those the Tab key visits in its order.
  Control* find(std::string_view name, int index = -1) const;
  std::vector<Control*> controls() const;
  Control* active_control() const { return active_; }
  std::vector<Control*> tab_order() const;
  // The window's keys, wherever its focus is: Esc presses the control marked `cancel`, a
  // shortcut ("Ctrl+A", compared without regard to case) clicks the menu item that carries
  // it. nullptr when the window has no such control.
  Control* cancel_control() const;
  Control* shortcut_control(std::string_view keys) const;
  // Creates a control as the window is designed, in build().
  Control& add(Kind kind, std::string name, int index = -1);
  // A menu item of the menu `parent` (empty: a menu of the menu bar), with its caption and its
  // shortcut ("Ctrl+S", "F1"; empty for none). The caption "-" makes a separator.
  Control& add_menu(std::string name, const std::string& caption, std::string parent,
                    std::string shortcut = {});

  friend class Host;
  friend void clear_other_options(Form& window, Control& chosen);
  void notify(Event e);

  Forms& forms_;
  std::string name_;
  std::string caption_;
  bool loaded_ = false;
  bool visible_ = false;
  bool modal_ = false;
  bool loading_ = false;
  bool leaving_ = false;         // a LostFocus handler is running
  Control* redirect_ = nullptr;  // focus requested by that handler
  int mouse_pointer_ = 0;
  Control* active_ = nullptr;
  std::vector<std::unique_ptr<Control>> controls_;
  std::map<std::string, Control*, std::less<>> by_key_;
  // Controls of earlier loads, kept alive a while so that a handler that unloads its
  // own window can still return through its control.
  std::deque<std::vector<std::unique_ptr<Control>>> retired_;
  std::vector<std::pair<int, Observer>> observers_;
  int next_observer_ = 1;

 public:
  // For the host: marks the window shown or hidden.
  void host_set_visible(bool v, bool modal);
};

// The base of the window class `Self` (`class frmX : public OwnControls<frmX>`, or through the
// program's window base): its own controls, for its own code. The accessors are private with
// `Self` their one friend, so another window's code can neither call them nor name them, not
// even to take their address; and the address `&Self::c` that Self's code takes is a member of
// OwnControls<Self>, which applies to a Self alone, never to another window.
template <class Self>
class OwnControls : public Form {
 public:
  using Form::Form;

  // The host side's keyed members, which the window's own accessors below would hide.
  Control* find(HostKey key, std::string_view name, int index = -1) const {
    return Form::find(key, name, index);
  }
  std::vector<Control*> controls(HostKey key) const { return Form::controls(key); }
  Control* active_control(HostKey key) const { return Form::active_control(key); }
  std::vector<Control*> tab_order(HostKey key) const { return Form::tab_order(key); }
  Control* cancel_control(HostKey key) const { return Form::cancel_control(key); }
  Control* shortcut_control(HostKey key, std::string_view keys) const {
    return Form::shortcut_control(key, keys);
  }

 private:
  friend Self;
  // What Form's private members of the same names give (see there), for Self's code alone.
  Control& c(std::string_view name, int index = -1) { return Form::c(name, index); }
  Control* find(std::string_view name, int index = -1) const { return Form::find(name, index); }
  std::vector<Control*> controls() const { return Form::controls(); }
  Control* active_control() const { return Form::active_control(); }
  std::vector<Control*> tab_order() const { return Form::tab_order(); }
  Control* cancel_control() const { return Form::cancel_control(); }
  Control* shortcut_control(std::string_view keys) const { return Form::shortcut_control(keys); }
  Control& add(Kind kind, std::string name, int index = -1) {
    return Form::add(kind, std::move(name), index);
  }
  Control& add_menu(std::string name, const std::string& caption, std::string parent,
                    std::string shortcut = {}) {
    return Form::add_menu(std::move(name), caption, std::move(parent), std::move(shortcut));
  }
};

// The program-wide window instances: one per window class, created on first use.
class Forms {
 public:
  explicit Forms(Host& host) : host_(host) {}
  Host& host() const { return host_; }

  using Factory = std::function<std::unique_ptr<Form>(Forms&)>;
  void register_form(const std::string& name, Factory f);
  bool knows(std::string_view name) const;
  // The instance, created on first use (not loaded).
  Form& get(std::string_view name);
  Form* existing(std::string_view name) const;
  // Releases the instance: its form-level variables are discarded too.
  void release(std::string_view name);

  template <class F>
  F& get() {
    return static_cast<F&>(get(F::kName));
  }
  std::vector<std::string> names() const;

 private:
  Host& host_;
  std::map<std::string, Factory, std::less<>> factories_;
  std::map<std::string, std::unique_ptr<Form>, std::less<>> instances_;
  std::vector<std::unique_ptr<Form>> released_;
};

}  // namespace gw::ui
