#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"

namespace ws {

enum class MeshKind { Box, Cylinder, Plane, Sphere };

// Draws its object's mesh (a unit shape scaled by the object's transform) with a material. The
// material can be shared between renderers: a write to sharedMaterial() shows on all of them,
// while material() gives this renderer its own copy on first use and affects it alone.
class MeshRenderer : public Behaviour<MeshRenderer> {
  public:
    static constexpr std::string_view kClassName = "MeshRenderer";

    MeshRenderer() = default;
    MeshRenderer(MeshKind kind, std::shared_ptr<Material> shared)
        : mesh(kind), shared_(std::move(shared)) {}

    MeshKind mesh = MeshKind::Box;
    bool visible = true;

    Material& sharedMaterial() { return *shared_; }
    const Material& sharedMaterial() const { return *shared_; }
    void setSharedMaterial(std::shared_ptr<Material> material) { shared_ = std::move(material); }
    Material& material() {
        if (!ownsCopy_) {
            shared_ = std::make_shared<Material>(*shared_);
            ownsCopy_ = true;
        }
        return *shared_;
    }
    const std::shared_ptr<Material>& materialHandle() const { return shared_; }

    static void reflect(Reflect<MeshRenderer>& r) { r.field("visible", &MeshRenderer::visible); }

  private:
    std::shared_ptr<Material> shared_ = std::make_shared<Material>();
    bool ownsCopy_ = false;
};

}  // namespace ws
