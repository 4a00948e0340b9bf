#pragma once

namespace brondix {

void RegisterMenusComponents();

}  // namespace brondix
