// Bullet's memory from slabs of its own (see bullet_memory.cpp).
#pragma once

namespace ls {

// Once, before the first physics world: registerEngine calls it.
void installBulletMemory();

} // namespace ls
