#pragma once

namespace engine {
class Node;
}

// The table's time plane (the local time), until the table's own status plane exists; it
// tells nobody of touches. Null when it cannot be made.
engine::Node* makeOfflineTimePlane();
