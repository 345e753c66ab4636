#include "platform/display/library.h"

namespace velmora::platform {

namespace detail {
struct LibraryEntry {};
}  // namespace detail

Library::Library(std::filesystem::path asset_root) : asset_root_(std::move(asset_root)) {}
Library::~Library() = default;
Library::Library(Library&&) noexcept = default;
Library& Library::operator=(Library&&) noexcept = default;

std::filesystem::path Library::default_asset_root() { return VELMORA_ASSET_DIR; }

std::vector<std::string> Library::load_all() { return {"library loading is not built yet"}; }
std::vector<std::string> Library::load_file(const std::filesystem::path&) { return load_all(); }
std::vector<std::string> Library::load_text(std::string_view, std::string_view) { return load_all(); }
bool Library::has(std::string_view name) const { return entries_.find(name) != entries_.end(); }
std::vector<std::string> Library::names() const { return {}; }
std::shared_ptr<DisplayObject> Library::create(std::string_view) const { return nullptr; }
std::shared_ptr<Clip> Library::create_clip(std::string_view) const { return nullptr; }
TextStyle Library::style(std::string_view) const { return {}; }
std::shared_ptr<DisplayObject> Library::build(const detail::LibraryEntry&, int) const { return nullptr; }

}  // namespace velmora::platform
