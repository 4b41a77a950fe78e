#pragma once
// The checkpoint-chain rule every chain link shares: links are siblings under
// one parent, the running link is the parent's first child, and handing over
// activates the parent's second child and removes the running link at the end
// of the frame (until then it is still the first child).

namespace wm {

class GameObject;

/// The parent's second child: the link that takes over from `link`; null when the
/// parent has fewer than two children or `link` has no parent.
GameObject* NextChainLink(const GameObject& link);

/// Activates `next` and removes `link`, with its children, at the end of the frame.
void HandOverChain(GameObject& link, GameObject& next);

/// NextChainLink, then HandOverChain; false (nothing changes) for the last link.
bool ActivateNextLink(GameObject& link);

}  // namespace wm
