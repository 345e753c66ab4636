/*
 * Checks what is taken from a sign-in token file and which contents are refused with an error.
 * jwt() builds tokens with a fixed third part not computed from the other two, so the accepted
 * rows also show that reading does not verify the signature. Each row overwrites the same file
 * before reading it.
 */
#include "shell/id_token_file.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/signin/base64url.h"
#include "tests/store/temp_folder.h"

namespace velmora::shell {
namespace {

std::string jwt(const std::string& payload) {
  return platform::base64url_encode(R"({"alg":"RS256"})") + "." + platform::base64url_encode(payload) + ".c2ln";
}

TEST(IdTokenFile, ReadsTheSubjectAndNameOfOneCompactToken) {
  testing::TempFolder temp;
  // Surrounding blanks and line ends are dropped, and a token without a name uses its subject, so
  // "77" appears twice. The subject must be a non-empty string: the number 12 is refused.
  const struct {
    std::string text;
    bool read;
    const char* subject;
    const char* name;
  } cases[] = {
      {jwt(R"({"sub":"1184467","name":"Ana"})") + "\n", true, "1184467", "Ana"},
      {"  " + jwt(R"({"sub":"77"})") + " \r\n", true, "77", "77"},
      {jwt(R"({"name":"Ana"})"), false, "", ""},
      {jwt(R"({"sub":12})"), false, "", ""},
      {jwt(R"({"sub":""})"), false, "", ""},
      {jwt("not json"), false, "", ""},
      {"abc.%%%.def", false, "", ""},
      {"one.part", false, "", ""},
      {"", false, "", ""},
      {std::string(20000, 'a'), false, "", ""},
  };
  for (const auto& c : cases) {
    const auto file = temp.path() / "token";
    std::ofstream(file, std::ios::trunc) << c.text;
    std::string error;
    const auto t = read_id_token_file(file, error);
    ASSERT_EQ(t.has_value(), c.read) << c.text.substr(0, 80);
    if (!t) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(t->subject, c.subject);
    EXPECT_EQ(t->name, c.name);
    EXPECT_EQ(t->token.find_first_of(" \r\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace velmora::shell
