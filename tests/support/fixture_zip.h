#pragma once
// The application fixtures of tests/fixtures, read as bytes or zipped on the fly the way the
// e-application service hands them out (the application as shinsei.xml inside a ZIP).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fixture {

// The bytes of tests/fixtures/<name>.
std::string Read(std::string_view name);

// A ZIP archive, in memory, holding the members in this order (deflated).
std::string Zip(const std::vector<std::pair<std::string, std::string>>& members);

// A ZIP holding the fixture as its only member, named `member`.
std::string ZipFixture(std::string_view name, std::string_view member = "shinsei.xml");

// Writes ZipFixture(name, member) to path.
void WriteZip(const std::string& path, std::string_view name, std::string_view member = "shinsei.xml");

}  // namespace fixture
