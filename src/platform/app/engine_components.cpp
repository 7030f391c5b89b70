// Every component type a scene may name, by folder: one line each, sorted.
// A scene naming a type missing here fails the registry test.
#include "platform/app/register_engine.h"

#include "platform/animation/animator.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/camera.h"
#include "platform/core/transform.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/light.h"
#include "platform/render/mesh_explosion.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"
#include "platform/tween/tween_path.h"
#include "platform/ui/button.h"
#include "platform/ui/camera_subject.h"
#include "platform/ui/canvas.h"
#include "platform/ui/gesture_hint.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace ls {

// Registers the component types of the animation, audio, core, navigation, physics, render, tween
// and ui folders, one call for each type. registerEngine calls it before it adds the module
// factories, so the types are known by the time a run loads its first scene. The scene loader
// looks up the "type" text of each component entry and refuses an entry whose type it does not
// find, so a new component class needs both its include and its line here. Transform is listed
// although the loader refuses it as a component entry, with a message that position, rotation and
// scale go on the object.
void registerEngineComponents() {
    // animation
    ::ls::registerComponent<Animator>();

    // audio
    ::ls::registerComponent<AudioListener>();
    ::ls::registerComponent<AudioSource>();

    // core
    ::ls::registerComponent<Camera>();
    ::ls::registerComponent<Transform>();

    // navigation
    ::ls::registerComponent<NavMeshAgent>();
    ::ls::registerComponent<NavMeshSurface>();

    // physics
    ::ls::registerComponent<BoxCollider>();
    ::ls::registerComponent<CapsuleCollider>();
    ::ls::registerComponent<MeshCollider>();
    ::ls::registerComponent<Rigidbody>();
    ::ls::registerComponent<SphereCollider>();

    // render
    ::ls::registerComponent<Light>();
    ::ls::registerComponent<MeshExplosion>();
    ::ls::registerComponent<MeshRenderer>();
    ::ls::registerComponent<ParticleSystem>();
    ::ls::registerComponent<TextMesh>();

    // tween
    ::ls::registerComponent<TweenPath>();

    // ui
    ::ls::registerComponent<Button>();
    ::ls::registerComponent<CameraSubject>();
    ::ls::registerComponent<Canvas>();
    ::ls::registerComponent<GestureHint>();
    ::ls::registerComponent<Image>();
    ::ls::registerComponent<InputField>();
    ::ls::registerComponent<Joystick>();
    ::ls::registerComponent<RectTransform>();
    ::ls::registerComponent<Slider>();
    ::ls::registerComponent<Text>();
}

} // namespace ls
