#pragma once

#include <cstdint>

namespace engine {

// A GL texture owned by this object and deleted with it; moving hands the texture on.
class GpuTexture {
public:
    GpuTexture() = default;
    // Takes over the texture `handle`, whose storage takes `bytes`.
    GpuTexture(unsigned handle, std::int64_t bytes);
    ~GpuTexture();
    GpuTexture(GpuTexture&& other) noexcept;
    GpuTexture& operator=(GpuTexture&& other) noexcept;
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    // The GL name; 0 for none.
    unsigned Handle() const { return handle_; }

private:
    void Release();

    unsigned handle_ = 0;
    std::int64_t bytes_ = 0;
};

}  // namespace engine
