// The layers held by the build: every #include line of the source tree against the layer rules
// (docs/ARCHITECTURE.md): Qt only in app/, no folder including from a layer above its own, and
// the front-end's files using each other one way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Folders = std::set<std::string>;

// `base` and `more`.
Folders plus(Folders base, std::initializer_list<std::string> more) {
  base.insert(more);
  return base;
}

// The folders of the tree, each with the folders its files may include from besides its own.
// A folder not named here belongs to the nearest named folder above it.
const std::map<std::string, Folders>& layer_rules() {
  static const Folders platform = {"platform/error",   "platform/math",     "platform/text",
                                   "platform/units",   "platform/db",       "platform/ui",
                                   "platform/binding", "platform/workbook", "platform/files"};
  static const Folders subsystems = plus(platform, {"hydraulics", "shell", "design", "reports", "outlet"});
  static const Folders model = plus(subsystems, {"model"});
  static const std::map<std::string, Folders> rules = {
      {"platform/error", {}},
      {"platform/math", {"platform/error"}},
      {"platform/text", {"platform/error"}},
      {"platform/units", {}},
      {"platform/db", {"platform/error", "platform/text"}},
      {"platform/ui", {"platform/error", "platform/text"}},
      {"platform/binding", {"platform/error", "platform/text", "platform/db", "platform/ui"}},
      {"platform/files", {"platform/error", "platform/text"}},
      {"platform/workbook", {"platform/error", "platform/text", "platform/files"}},
      // The pure pipe hydraulics, below every window: numbers, no texts of a window.
      {"hydraulics", {"platform/error", "platform/math", "platform/units"}},
      {"shell", platform},
      {"design", plus(platform, {"hydraulics", "shell"})},
      {"reports", plus(platform, {"hydraulics", "shell", "design"})},
      {"outlet", plus(platform, {"hydraulics", "shell", "design", "reports"})},
      {"model", subsystems},
      // The runner and the Qt front-end sit side by side above the program model.
      {"runner", model},
      {"app", model},
      // Build tools of the program folder.
      {"data", platform},
      // The on-screen benchmarks drive the Qt front-end.
      {"bench", plus(model, {"app"})},
      // Tests: each unit test folder sees what its library sees, and the shared helpers.
      {"tests/support", plus(platform, {"shell"})},
      // The layer test itself, and the two windows the compiler must keep apart.
      {"tests/layers", {"platform/ui"}},
      {"tests/unit/math", {"platform/error", "platform/math"}},
      {"tests/unit/text", {"platform/error", "platform/text", "tests/support"}},
      {"tests/unit/files", {"platform/error", "platform/text", "platform/files", "tests/support"}},
      {"tests/unit/db", {"platform/error", "platform/text", "platform/db", "tests/support"}},
      {"tests/unit/ui", {"platform/error", "platform/text", "platform/ui", "tests/support"}},
      {"tests/unit/binding",
       {"platform/error", "platform/text", "platform/db", "platform/ui", "platform/binding",
        "tests/support"}},
      {"tests/unit/workbook",
       {"platform/error", "platform/text", "platform/files", "platform/workbook", "tests/support"}},
      {"tests/unit/units", {"platform/units"}},
      // The hydraulics tests see the hydraulics alone, never a window.
      {"tests/unit/hydraulics", {"platform/error", "platform/math", "platform/units", "hydraulics"}},
      {"tests/unit/shell", plus(platform, {"shell", "tests/support"})},
      // The design tests solve the hydraulics tests' pipes through the window's texts.
      {"tests/unit/design",
       plus(platform, {"hydraulics", "shell", "design", "tests/support", "tests/unit/hydraulics"})},
      {"tests/unit/reports", plus(platform, {"hydraulics", "shell", "design", "reports", "tests/support"})},
      {"tests/unit/outlet",
       plus(platform, {"hydraulics", "shell", "design", "reports", "outlet", "tests/support"})},
      {"tests/unit/runner", plus(model, {"runner", "tests/support"})},
      {"tests/fuzz", plus(model, {"runner"})},
      {"tests/qt", plus(model, {"app", "tests/support"})},
  };
  return rules;
}

// The folders whose files may include Qt.
bool may_use_qt(const std::string& layer) {
  return layer == "app" || layer == "tests/qt" || layer == "bench";
}

// The layer a file of the tree (a path from the top, "design/frmskew.h") belongs to, if any.
std::optional<std::string> layer_of(const std::string& path) {
  std::string best;
  for (const auto& [layer, allowed] : layer_rules()) {
    (void)allowed;
    if (path.rfind(layer + "/", 0) == 0 && layer.size() > best.size()) best = layer;
  }
  if (best.empty()) return std::nullopt;
  return best;
}

// True for a header of Qt: <QWidget>, <QtCore/...>, or a layout the Qt tools generate.
bool is_qt_header(const std::string& header) {
  if (header.size() >= 2 && header[0] == 'Q' &&
      (std::isupper(static_cast<unsigned char>(header[1])) || header.rfind("Qt", 0) == 0))
    return true;
  return header.rfind("ui_", 0) == 0;
}

// What is wrong with the file `from` (a path from the top) including `header` (as written,
// `angled` for <...>); `resolved` is the included file's path from the top when it is a file of
// the tree. Empty when the include is allowed.
std::string include_fault(const std::string& from, const std::string& header, bool angled,
                          const std::optional<std::string>& resolved) {
  const std::optional<std::string> layer = layer_of(from);
  if (!layer) return {};
  if (is_qt_header(header) && !may_use_qt(*layer)) return "Qt outside app/";
  if (angled || !resolved) return {};
  const std::optional<std::string> target = layer_of(*resolved);
  if (!target || *target == *layer) return {};
  const Folders& allowed = layer_rules().at(*layer);
  if (allowed.count(*target)) return {};
  return "layer " + *layer + " may not include from " + *target;
}

// The header an #include line names, and whether it is written <angled>; nothing for other lines.
std::optional<std::pair<std::string, bool>> included_header(const std::string& line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return std::nullopt;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return std::nullopt;
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || (line[i] != '<' && line[i] != '"')) return std::nullopt;
  const bool angled = line[i] == '<';
  const std::size_t end = line.find(angled ? '>' : '"', i + 1);
  if (end == std::string::npos) return std::nullopt;
  return std::make_pair(line.substr(i + 1, end - i - 1), angled);
}

// The folders at the top of the tree that hold code.
constexpr const char* kTops[] = {"platform", "hydraulics", "shell", "design", "reports", "outlet",
                                 "model",    "runner",     "app",   "data",   "bench",   "tests"};

// The file of the tree that `header` (as written in a "..." include of a file in `folder`) names,
// as a path from the top: beside the including file first, then from the top of the tree.
std::optional<std::string> resolved_include(const fs::path& root, const fs::path& folder,
                                            const std::string& header) {
  if (fs::exists(folder / header))
    return fs::relative(folder / header, root).lexically_normal().generic_string();
  if (fs::exists(root / header)) return fs::path(header).lexically_normal().generic_string();
  return std::nullopt;
}

// Runs `each(path from the top, full path)` for every .cpp and .h file of the tree's code.
void for_each_source(const fs::path& root,
                     const std::function<void(const std::string&, const fs::path&)>& each) {
  for (const char* top : kTops) {
    if (!fs::exists(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      each(fs::relative(entry.path(), root).generic_string(), entry.path());
    }
  }
}

// Every fault of the tree under `root`, one "file:line: #include ... (why)" each.
std::vector<std::string> tree_faults(const fs::path& root) {
  std::vector<std::string> faults;
  for_each_source(root, [&](const std::string& from, const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
      ++number;
      const auto included = included_header(line);
      if (!included) continue;
      const auto& [header, angled] = *included;
      const std::optional<std::string> resolved =
          angled ? std::nullopt : resolved_include(root, file.parent_path(), header);
      const std::string why = include_fault(from, header, angled, resolved);
      if (!why.empty())
        faults.push_back(from + ":" + std::to_string(number) + ": " + line + " (" + why + ")");
    }
  });
  std::sort(faults.begin(), faults.end());
  return faults;
}

// The files of the tree with the files of the tree each includes. A header and its source are
// one unit, named by their path without the extension ("app/qt_host").
using Uses = std::map<std::string, std::set<std::string>>;
Uses uses_of_tree(const fs::path& root) {
  Uses uses;
  for_each_source(root, [&](const std::string& from, const fs::path& file) {
    const std::string unit = fs::path(from).replace_extension().generic_string();
    std::set<std::string>& used = uses[unit];
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
      const auto included = included_header(line);
      if (!included || included->second) continue;
      const std::optional<std::string> resolved = resolved_include(root, file.parent_path(), included->first);
      if (!resolved) continue;
      const std::string target = fs::path(*resolved).replace_extension().generic_string();
      if (target != unit) used.insert(target);
    }
  });
  return uses;
}

// A ring of units that use each other ("a -> b -> a"), the empty text when they use each other
// one way only.
std::string ring_of(const Uses& uses) {
  std::map<std::string, int> state;  // 1 on the path being walked, 2 done
  std::vector<std::string> path;
  std::string ring;
  std::function<bool(const std::string&)> walk = [&](const std::string& unit) {
    state[unit] = 1;
    path.push_back(unit);
    if (auto it = uses.find(unit); it != uses.end()) {
      for (const std::string& next : it->second) {
        if (state[next] == 1) {
          for (auto at = std::find(path.begin(), path.end(), next); at != path.end(); ++at)
            ring += *at + " -> ";
          ring += next;
          return true;
        }
        if (state[next] == 0 && walk(next)) return true;
      }
    }
    path.pop_back();
    state[unit] = 2;
    return false;
  };
  for (const auto& [unit, used] : uses) {
    (void)used;
    if (state[unit] == 0 && walk(unit)) break;
  }
  return ring;
}

// Files use each other one way, in every folder and across folders: a header and its source
// never include, through any chain of files, a file that includes them back.
TEST(IncludeLayers, NoFilesOfTheTreeUseEachOther) {
  const Uses uses = uses_of_tree(GW_SOURCE_DIR);
  ASSERT_TRUE(uses.count("app/qt_host") && uses.count("design/frmpipemain")) << "the tree was not read";
  EXPECT_EQ(ring_of(uses), "");
}

TEST(IncludeLayers, FindsFilesThatUseEachOther) {
  EXPECT_EQ(ring_of({{"app/a", {"app/b"}}, {"app/b", {"app/c"}}, {"app/c", {"app/a"}}}),
            "app/a -> app/b -> app/c -> app/a");
  EXPECT_EQ(ring_of({{"app/host", {"app/view"}}, {"app/view", {"app/host"}}}),
            "app/host -> app/view -> app/host");
  EXPECT_EQ(ring_of({{"app/a", {"app/b", "app/c"}}, {"app/b", {"app/c"}}, {"app/c", {}}}), "");
}

// ---- window code that would reach another window's controls --------------------------------
// The compiler refuses a window's call of another window's accessors and the address of its own
// applied to another (platform/ui/form.h: OwnControls). What a window file could still write to
// get around that is refused here, over the folders of the windows and the program model.

// The folders whose code no host key, access class or other window's base may appear in.
constexpr const char* kWindowFolders[] = {"shell", "design", "reports", "outlet", "model"};

// The text of a file as the compiler reads its code: comments and the insides of string and
// character literals blanked (lines kept), so that a word in a comment or a message is no code.
std::string code_of(const std::string& text) {
  std::string code = text;
  enum { plain, line_comment, block_comment, string, character } in = plain;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char ch = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (in) {
      case plain:
        if (ch == 'R' && next == '"' &&
            (i == 0 || !(std::isalnum(static_cast<unsigned char>(text[i - 1])) || text[i - 1] == '_'))) {
          // A raw string R"delim( ... )delim": blanked whole, whatever quotes it holds.
          const std::size_t open = text.find('(', i + 2);
          if (open == std::string::npos) break;
          const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
          const std::size_t end = text.find(close, open);
          const std::size_t last = end == std::string::npos ? text.size() : end + close.size();
          for (std::size_t k = open + 1; k + 1 < last; ++k)
            if (code[k] != '\n') code[k] = ' ';
          i = last - 1;
        } else if (ch == '/' && next == '/') {
          in = line_comment;
        } else if (ch == '/' && next == '*') {
          in = block_comment;
        } else if (ch == '"') {
          in = string;
        } else if (ch == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(text[i - 1])))) {
          in = character;  // not a digit separator (1'000)
        }
        if (in == line_comment || in == block_comment) code[i] = ' ';
        break;
      case line_comment:
        if (ch == '\n')
          in = plain;
        else
          code[i] = ' ';
        break;
      case block_comment:
        if (ch == '*' && next == '/') {
          code[i] = code[i + 1] = ' ';
          ++i;
          in = plain;
        } else if (ch != '\n') {
          code[i] = ' ';
        }
        break;
      case string:
      case character:
        if (ch == '\\') {
          code[i] = ' ';
          if (i + 1 < code.size()) code[++i] = ' ';
        } else if (ch == (in == string ? '"' : '\'')) {
          in = plain;
        } else {
          code[i] = ' ';
        }
        break;
    }
  }
  return code;
}

// A token of code and its line: a name or number whole, "::" as one, any other character alone.
struct Token {
  std::string text;
  int line;
};

std::vector<Token> tokens_of(const std::string& code) {
  std::vector<Token> tokens;
  int line = 1;
  auto word = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
  for (std::size_t i = 0; i < code.size();) {
    const char ch = code[i];
    if (ch == '\n') ++line;
    if (std::isspace(static_cast<unsigned char>(ch))) {
      ++i;
    } else if (word(ch)) {
      std::size_t end = i;
      while (end < code.size() && word(code[end])) ++end;
      tokens.push_back({code.substr(i, end - i), line});
      i = end;
    } else if (ch == ':' && i + 1 < code.size() && code[i + 1] == ':') {
      tokens.push_back({"::", line});
      i += 2;
    } else {
      tokens.push_back({std::string(1, ch), line});
      ++i;
    }
  }
  return tokens;
}

// What the code of a window file does to reach controls not its own, one line each ("line N:
// why"); empty when it keeps to its own. `path` is the file's path from the top: the program's
// window base (shell/program.h) names the own-controls base it is made of.
std::vector<std::string> reach_in_faults(const std::string& path, const std::string& text) {
  const std::vector<Token> t = tokens_of(code_of(text));
  const std::size_t n = t.size();
  auto is = [&t, n](std::size_t i, std::initializer_list<const char*> texts) {
    if (i >= n) return false;
    for (const char* x : texts)
      if (t[i].text == x) return true;
    return false;
  };
  std::vector<std::string> faults;
  auto fault = [&](std::size_t i, const std::string& why) {
    faults.push_back("line " + std::to_string(t[i].line) + ": " + why);
  };
  for (std::size_t i = 0; i < n; ++i)
    if (is(i, {"HostAccess"})) fault(i, "names a host's access class: a window makes no key");
  for (std::size_t i = 0; i < n; ++i)
    if (is(i, {"HostKey", "host_key", "host_control"})) fault(i, "names the host's key to the controls");
  // &X::c, &gw::ui::OwnControls<X>::find, ...: the address of an accessor, not a call of it.
  for (std::size_t i = 0; i < n; ++i) {
    if (!is(i, {"&"})) continue;
    std::size_t j = i + 1;
    if (is(j, {"::"})) ++j;
    bool qualified = false;
    while (j < n) {
      std::size_t k = j + 1;
      if (is(k, {"<"})) {
        for (int depth = 0; k < n && !is(k, {";", "{", "}"}); ++k) {
          if (is(k, {"<"})) ++depth;
          if (is(k, {">"}) && --depth == 0) break;
        }
        ++k;
      }
      if (!is(k, {"::"})) break;
      qualified = true;
      j = k + 1;
    }
    if (qualified &&
        is(j, {"c", "find", "controls", "active_control", "tab_order", "cancel_control", "shortcut_control",
               "add", "add_menu"}) &&
        !is(j + 1, {"("}))
      fault(i, "takes the address of a control accessor");
  }
  for (std::size_t i = 0; i + 2 < n; ++i)
    if (is(i, {"#"}) && is(i + 1, {"define"}) &&
        is(i + 2, {"private", "protected", "public", "class", "struct", "friend"}))
      fault(i, "redefines a word of access");
  if (path == "shell/program.h") return faults;
  for (std::size_t i = 0; i < n; ++i)
    if (is(i, {"OwnControls"}))
      fault(i, "names a window's own-controls base (a window derives from shell::Window)");
  // Window<X> is the base of the class X alone, named in X's own class head.
  for (std::size_t i = 0; i + 3 < n; ++i) {
    if (!is(i, {"Window"}) || !is(i + 1, {"<"}) || !is(i + 3, {">"})) continue;
    std::size_t head = i;
    while (head > 0 && !is(head, {"class", "struct", ";", "{", "}"})) --head;
    if (!(is(head, {"class", "struct"}) && head + 1 < n && t[head + 1].text == t[i + 2].text))
      fault(i, "names the window base of " + t[i + 2].text + " outside its class head");
  }
  return faults;
}

TEST(WindowCode, NoWindowFileReachesControlsNotItsOwn) {
  const fs::path root = GW_SOURCE_DIR;
  std::string all;
  int files = 0;
  for (const char* folder : kWindowFolders) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      ++files;
      std::ifstream in(entry.path());
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      const std::string path = fs::relative(entry.path(), root).generic_string();
      for (const std::string& f : reach_in_faults(path, text)) all += path + ": " + f + "\n";
    }
  }
  EXPECT_GT(files, 50) << "the windows' folders were not read";
  EXPECT_EQ(all, "");
}

// The ways around the compiler that the rules must catch, and window code they must let through.
TEST(WindowCode, RulesCatchEveryWayAroundTheCompiler) {
  struct Case {
    const char* code;
    const char* faults;  // "line N: why" each on its own line; empty: allowed
  };
  const Case cases[] = {
      // A copy of a host's access class, to make itself a key.
      {"namespace gw::testing {\nclass HostAccess { public: static ui::HostKey key(); };\n}",
       "line 2: names a host's access class: a window makes no key\n"
       "line 2: names the host's key to the controls\n"},
      // The tests' key, defined by the window file itself.
      {"constexpr ui::HostKey gw::testing::HostAccess::key() { return {}; }",
       "line 1: names a host's access class: a window makes no key\n"
       "line 1: names the host's key to the controls\n"},
      {"other.host_control(key, \"txtQ\");", "line 1: names the host's key to the controls\n"},
      // The address of an accessor, however it is written.
      {"auto own = &frmEnergyDissipation::c;\n(other.*own)(\"dn_TW\", -1);",
       "line 1: takes the address of a control accessor\n"},
      {"auto f = & gw::ui::OwnControls<frmX> :: find;",
       "line 1: takes the address of a control accessor\n"
       "line 1: names a window's own-controls base (a window derives from shell::Window)\n"},
      {"std::mem_fn(&Self::controls)", "line 1: takes the address of a control accessor\n"},
      // Another window's base, or a specialization of the own-controls base.
      {"struct Peek : shell::Window<PipeEnergyForm> {};",
       "line 1: names the window base of PipeEnergyForm outside its class head\n"},
      {"template <>\nclass ui::OwnControls<Peek> {};",
       "line 2: names a window's own-controls base (a window derives from shell::Window)\n"},
      {"#define private public", "line 1: redefines a word of access\n"},
      // Window code as it is written.
      {"class frmpipeflex : public shell::Window<frmpipeflex>, public PipeTable {", ""},
      {"class ProjectDetailsWindow : public Window<ProjectDetailsWindow> {", ""},
      {"frmskew(Program& p) : Window(p, kName) {}\nc(\"txtQ\").set_text(\"1\");\nadd(Kind::TextBox, "
       "\"txtQ\");",
       ""},
      {"ctl.on_click = [this] { cmdOK_Click(); };\nauto handler = &frmVATc::cmdcompute_Click;", ""},
      {"// A window never makes a HostKey.\nmsg(\"HostAccess &X::c\");\nconst char k = 'c';", ""},
      {"if (a & b::find_pipe(x)) {}", ""},
      {"db.exec(R\"sql(SELECT \"HostKey\" FROM PIPE)sql\");\nauto own = &frmX::c;",
       "line 2: takes the address of a control accessor\n"},
  };
  for (const Case& c : cases) {
    std::string got;
    for (const std::string& f : reach_in_faults("design/frmx.cpp", c.code)) got += f + "\n";
    EXPECT_EQ(got, c.faults) << c.code;
  }
}

TEST(IncludeLayers, TheTreeKeepsItsLayers) {
  const std::vector<std::string> faults = tree_faults(GW_SOURCE_DIR);
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

// The source lists are written out, so a file left out of them is never compiled: every source
// file of the tree must be named in a CMakeLists.txt (the fuzz harnesses by their pattern).
TEST(IncludeLayers, EverySourceFileIsInASourceList) {
  const fs::path root = GW_SOURCE_DIR;
  std::string lists;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::directory_entry& entry = *it;
    const std::string rel = fs::relative(entry.path(), root).generic_string();
    if (rel.rfind("build", 0) == 0 || rel.rfind(".git", 0) == 0) {
      it.disable_recursion_pending();
      continue;
    }
    if (entry.path().filename() == "CMakeLists.txt") {
      std::ifstream in(entry.path());
      lists.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  }
  for (const char* top : kTops) {
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      if (entry.path().extension() != ".cpp") continue;
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      if (rel.rfind("tests/fuzz/fuzz_", 0) == 0) continue;
      const std::string name = entry.path().filename().string();
      bool listed = false;
      for (std::size_t at = lists.find(name); at != std::string::npos && !listed;
           at = lists.find(name, at + 1))
        listed =
            at == 0 || !(std::isalnum(static_cast<unsigned char>(lists[at - 1])) || lists[at - 1] == '_');
      EXPECT_TRUE(listed) << rel << " is in no source list";
    }
  }
}

TEST(IncludeLayers, EveryFolderOfCodeHasALayer) {
  for (const char* folder :
       {"platform/error", "platform/math", "platform/text", "platform/units", "platform/db", "platform/ui",
        "platform/binding", "platform/workbook", "platform/files", "hydraulics", "shell", "design", "reports",
        "outlet", "model", "runner", "app"}) {
    EXPECT_TRUE(fs::is_directory(fs::path(GW_SOURCE_DIR) / folder)) << folder;
    EXPECT_EQ(layer_of(std::string(folder) + "/x.h"), folder);
  }
}

TEST(IncludeLayers, ReadsTheHeaderOfEveryIncludeLine) {
  using Read = std::optional<std::pair<std::string, bool>>;
  EXPECT_EQ(included_header("#include \"shell/program.h\""), Read({"shell/program.h", false}));
  EXPECT_EQ(included_header("  #  include <QWidget>  // the widgets"), Read({"QWidget", true}));
  EXPECT_EQ(included_header("#include\t<QtCore/QString>"), Read({"QtCore/QString", true}));
  EXPECT_EQ(included_header("// #include \"design/frmpipemain.h\""), std::nullopt);
  EXPECT_EQ(included_header("#pragma once"), std::nullopt);
  EXPECT_EQ(included_header("#include \"unterminated"), std::nullopt);
}

// The rules themselves: the faults they must catch, and what they must let through.
TEST(IncludeLayers, RulesCatchUpwardIncludesAndQtOutsideTheFrontEnd) {
  struct Case {
    const char* from;
    const char* header;
    bool angled;
    const char* why;  // empty: allowed
  };
  const Case cases[] = {
      {"shell/program.h", "design/frmpipemain.h", false, "layer shell may not include from design"},
      {"design/frmskew.cpp", "outlet/PipeEnergyForm.h", false, "layer design may not include from outlet"},
      {"platform/ui/form.h", "platform/db/recordset.h", false,
       "layer platform/ui may not include from platform/db"},
      {"hydraulics/circular.cpp", "design/frmpipemain.h", false,
       "layer hydraulics may not include from design"},
      {"model/model.cpp", "runner/scenario.h", false, "layer model may not include from runner"},
      {"app/qt_host.cpp", "runner/scenario.h", false, "layer app may not include from runner"},
      {"runner/interpreter.cpp", "app/qt_host.h", false, "layer runner may not include from app"},
      {"tests/unit/text/format_test.cpp", "platform/db/value.h", false,
       "layer tests/unit/text may not include from platform/db"},
      {"design/frmskew.cpp", "QWidget", true, "Qt outside app/"},
      {"runner/main.cpp", "QtCore/QString", true, "Qt outside app/"},
      {"shell/program.cpp", "ui_frmAbout.h", false, "Qt outside app/"},
      {"tests/unit/ui/form_test.cpp", "QApplication", true, "Qt outside app/"},
      {"app/qt_host.cpp", "QWidget", true, ""},
      {"tests/qt/smoke_test.cpp", "QTest", true, ""},
      {"app/qt_host.cpp", "shell/program.h", false, ""},
      {"runner/scenario.cpp", "model/model.h", false, ""},
      {"outlet/PipeEnergyForm.cpp", "reports/report_workbook.h", false, ""},
      {"design/frmskew.cpp", "design/frmpipemain.h", false, ""},
      {"shell/program.h", "string", true, ""},
      {"platform/db/connection.cpp", "sqlite3.h", true, ""},
      {"tests/unit/hydraulics/state_test.cpp", "design/frmpipemain.h", false,
       "layer tests/unit/hydraulics may not include from design"},
      {"platform/text/format.cpp", "platform/math/checked.h", false,
       "layer platform/text may not include from platform/math"},
      {"hydraulics/solve.cpp", "platform/math/pi.h", false, ""},
      {"hydraulics/solve.cpp", "platform/text/format.h", false,
       "layer hydraulics may not include from platform/text"},
      {"tests/unit/design/solve_cases.h", "tests/unit/hydraulics/pipe_inputs.h", false, ""},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> resolved =
        c.angled ? std::nullopt : std::optional<std::string>(c.header);
    EXPECT_EQ(include_fault(c.from, c.header, c.angled, resolved), c.why) << c.from << " -> " << c.header;
  }
}

}  // namespace
