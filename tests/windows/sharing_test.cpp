// Files that other programs hold open on Windows: Excel keeps an open workbook locked against
// writing, other programs may deny reading too, and an editor may hold objs.go.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gen/atomic_file.h"
#include "platform/system_error.h"
#include "support/xlsx_builder.h"
#include "xlsx/workbook.h"

namespace sheetgen::testing {
namespace {

// A file held open by "another program" with the given sharing, for the life of the object.
class HeldFile {
 public:
  HeldFile(const std::filesystem::path& path, DWORD access, DWORD sharing)
      : handle_(CreateFileW(path.c_str(), access, sharing, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

TEST(HeldWorkbook, ReadableUnlessReadingIsDenied) {
  struct Case {
    const char* holder;
    DWORD access;
    DWORD sharing;
    bool readable;
  };
  const Case cases[] = {
      {"Excel: writing, others may read", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, true},
      {"a reader sharing everything", GENERIC_READ,
       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
      {"a program denying all sharing", GENERIC_READ | GENERIC_WRITE, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holder);
    TempDir dir;
    const std::filesystem::path path = dir / "élément.xlsx";
    XlsxBuilder().sheet("item", grid({{"int"}, {""}, {"id"}, {"s"}})).writeTo(path);
    const HeldFile held(path, c.access, c.sharing);
    ASSERT_TRUE(held.held());
    const std::u8string utf8 = path.u8string();
    const std::string name(utf8.begin(), utf8.end());
    const Result<xlsx::Workbook> opened = xlsx::openWorkbook(name);
    if (c.readable) {
      EXPECT_TRUE(opened.ok()) << opened.error();
    } else {
      EXPECT_EQ(opened.error(),
                "open " + name + ": " + platform::systemErrorText(ERROR_SHARING_VIOLATION));
    }
  }
}

// The replace needs to delete the earlier objs.go; a program that denies that keeps it, whole.
TEST(HeldObjsGo, DeletingDeniedKeepsTheEarlierFileAndNoTemporary) {
  TempDir dir;
  writeFile(dir / "objs.go", "earlier\r\n");
  {
    const HeldFile held(dir / "objs.go", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(held.held());
    const std::optional<gen::FileFault> fault =
        gen::replaceFile((dir / "objs.go").string(), "new\n");
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->step, gen::FileFault::Step::Write);
    EXPECT_EQ(fault->detail.rfind("rename ", 0), 0u) << fault->detail;
  }
  EXPECT_EQ(readFile(dir / "objs.go"), "earlier\r\n");
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"objs.go"});
}

}  // namespace
}  // namespace sheetgen::testing
