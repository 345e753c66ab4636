// Base64url both ways: the RFC 4648 vectors without padding, and the texts
// no encoding makes.

#include "identity/base64url.h"

#include <gtest/gtest.h>

namespace velmora::identity {
namespace {

TEST(Base64url, EncodesAndDecodesTheStandardVectors) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},         {"f", "Zg"},         {"fo", "Zm8"},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xbf", "-_-_"},
      {std::string("\0\0", 2), "AAA"},
  };
  for (const auto& [bytes, text] : cases) {
    EXPECT_EQ(base64url_encode(bytes), text);
    EXPECT_EQ(base64url_decode(text), bytes) << text;
  }
}

TEST(Base64url, RefusesWhatNoEncodingMakes) {
  for (const char* text : {"Z", "Zm9vY", "Zg==", "Zm+v", "Zm/v", "Zm 9v", "Zm9v\n", "Z=g", "\xc3\xa9zz"})
    EXPECT_FALSE(base64url_decode(text)) << text;
}

}  // namespace
}  // namespace velmora::identity
