// Boost.URL is built into this library from its sources (Debian ships no
// compiled library for it).
#include <boost/url/src.hpp>
