/*
 * Runs the reset steps as one coroutine, each awaited before the next begins.
 */
#include "InstanceReset.h"

#include "vts/VtsClient.h"

namespace quenza {

// The client is held by reference across each wait, so it must outlive the task. The lists are
// taken by value and live in the coroutine's own frame.
QCoro::Task<Result<void>> resetInstanceEffects(VtsClient &client, QStringList colourHotkeysOn,
                                               QStringList resetColorIds)
{
    co_await client.triggerHotkeysInOrder(colourHotkeysOn);
    co_await client.deactivateAllExpressions();
    if (const auto tint = co_await client.resetColorTint(); !tint)
        co_return Result<void>::failure(tint.error());
    if (!resetColorIds.isEmpty())
        co_await client.triggerHotkeysInOrder(resetColorIds);
    else
        co_await client.resetArtMeshColors();
    if (const auto post = co_await client.resetPostProcessing(); !post)
        co_return Result<void>::failure(post.error());
    if (const auto items = co_await client.unloadAllItems(); !items)
        co_return Result<void>::failure(items.error());
    co_return Result<void>::success();
}

} // namespace quenza
