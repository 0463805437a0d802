/*
 * Moves pictures between encoded bytes, RGBA memory and PNG files, with stb doing the coding.
 * Decoding always yields four channels, which is what the pixel lookup and the writer count on.
 * Writing goes from a check of the pixel data through encoding in memory to the folder and then
 * the file, so an early failure leaves an existing file alone. The stb function bodies are
 * compiled in here, so no other source file of the program may define the same implementation
 * macros.
 */
#include "engine/render/Image.h"

#include <fcntl.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#include <stb_image_write.h>

namespace engine {

// Coordinates outside the picture give transparent black rather than an error.
glm::vec4 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::vec4(0.0f);
    // In a picture 10 wide, x = 3 and y = 2 is pixel 23, which starts at byte 92.
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string& error) {
    // stb takes the length as an int, so anything above INT32_MAX has to be refused before the
    // cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = bytes.empty() ? "the file is empty" : "the file is too large";
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand grey or RGB pictures to RGBA; `channels` receives the count in
    // the file.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "not a picture";
        return std::nullopt;
    }
    Image image;
    image.width = w;
    image.height = h;
    // The pixels are copied because stb's buffer has to go back through stbi_image_free.
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

std::optional<glm::ivec2> ReadImageSize(std::span<const std::uint8_t> bytes, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        error = bytes.empty() ? "the file is empty" : "the file is too large";
        return std::nullopt;
    }
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) ||
        w <= 0 || h <= 0) {
        error = stbi_failure_reason() ? stbi_failure_reason() : "not a picture";
        return std::nullopt;
    }
    return glm::ivec2(w, h);
}

namespace {

// Writes all of `bytes` to `path`; false with the reason in `error`. Every write and the close
// are checked, so a full disk is an error and never a cut-off picture reported as written.
bool WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    std::string& error) {
    // O_TRUNC empties an existing file at once, so a later failure cannot bring its old content
    // back.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than offered: if 4096 of 10000 are taken, the next round
        // offers the remaining 5904.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // A signal came before anything was written, so the same bytes are offered again.
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as a failure too, as retrying without progress could loop forever.
        if (n <= 0) {
            // The message is fetched before close, which may change errno.
            error = n < 0 ? std::strerror(errno) : "nothing more could be written";
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    // A network or quota file system may only report the failure on close.
    if (::close(fd) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

// stb's write callback: `context` is the byte vector given to stbi_write_png_to_func, and each
// piece is added at its end.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool WritePng(const std::filesystem::path& path, const Image& image) {
    // stb reads width * height * 4 bytes without knowing the vector's size, so a mismatch would
    // take it out of bounds; a 2 by 2 picture needs exactly 16.
    if (image.Empty() ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        spdlog::error("Cannot write '{}': the picture is empty or malformed", path.string());
        return false;
    }
    std::vector<std::uint8_t> png;
    if (!stbi_write_png_to_func(&AppendBytes, &png, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        spdlog::error("Cannot write '{}': the picture could not be encoded", path.string());
        return false;
    }
    std::error_code ec;
    // A bare file name has no parent path and needs no folder.
    if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), ec)) {
        std::filesystem::create_directories(path.parent_path(), ec);
        // create_directories sets `ec` afresh, so an error left by is_directory for a missing
        // folder does not count here.
        if (ec) {
            spdlog::error("Cannot write '{}': its folder cannot be made ({})", path.string(),
                          ec.message());
            return false;
        }
    }
    std::string error;
    if (!WriteWholeFile(path, png, error)) {
        spdlog::error("Cannot write '{}': {}", path.string(), error);
        // What was written is a broken picture; a device such as /dev/full stays.
        if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
        return false;
    }
    return true;
}

}  // namespace engine
