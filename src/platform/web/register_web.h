// The browser's platform pieces, composed by main after registerEngine in
// the browser build: the page's frame loop.
#pragma once

namespace ls {

void registerWeb();

} // namespace ls
