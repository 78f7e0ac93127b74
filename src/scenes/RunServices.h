#pragma once
// What lives for the whole run, whichever scene a run starts in: the saved data and the advertising
// manager with its account. The first scene of a run brings them; the copies a later scene builds leave
// again, as the components themselves decide.

namespace nock {

void buildRunServices();

}  // namespace nock
