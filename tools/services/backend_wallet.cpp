#include "backend.h"
#include "backend_support.h"
#include "secrets.h"

// The wallet: inventory, currencies, statistics, and the purchase and consumption of items.
namespace quillmere::services
{
using namespace support;

Backend::Json Backend::Inventory(const std::string& player)
{
    Json items = Json::Array();
    for (const SqlRow& row :
         db_.Query("SELECT instance, item, uses, currency, price FROM items WHERE player = ? ORDER BY rowid",
                   {player}))
    {
        Json item = Json::Object();
        item.Set("ItemId", std::string_view(row.Text(1)));
        item.Set("ItemInstanceId", std::string_view(row.Text(0)));
        item.Set("RemainingUses", row.Integer(2));
        if (!row.IsNull(3))
        {
            item.Set("UnitCurrency", std::string_view(row.Text(3)));
            item.Set("UnitPrice", row.Integer(4));
        }
        items.Push(std::move(item));
    }
    Json currencies = Json::Object();
    for (const SqlRow& row :
         db_.Query("SELECT code, amount FROM currency WHERE player = ? ORDER BY code", {player}))
        currencies.Set(row.Text(0), row.Integer(1));
    Json data = Json::Object();
    data.Set("Inventory", std::move(items));
    data.Set("VirtualCurrency", std::move(currencies));
    data.Set("VirtualCurrencyRechargeTimes", Json::Object());
    return data;
}

int Backend::Balance(const std::string& player, const std::string& code)
{
    auto row = db_.QueryOne("SELECT amount FROM currency WHERE player = ? AND code = ?", {player, code});
    return row ? static_cast<int>(row->Integer(0)) : 0;
}

void Backend::AddCurrency(const std::string& player, const std::string& code, int amount)
{
    db_.Run("INSERT INTO currency(player, code, amount) VALUES(?, ?, ?)"
            " ON CONFLICT(player, code) DO UPDATE SET amount = amount + excluded.amount",
            {player, code, std::int64_t(amount)});
}

void Backend::Grant(const std::string& player, const std::map<std::string, int>& currencies)
{
    for (const auto& [code, amount] : currencies)
        AddCurrency(player, code, amount);
}

void Backend::AddStatistic(const std::string& player, const std::string& name, int amount)
{
    db_.Run("INSERT INTO statistics(player, name, value) VALUES(?, ?, ?)"
            " ON CONFLICT(player, name) DO UPDATE SET value = value + excluded.value",
            {player, name, std::int64_t(amount)});
}

Backend::Json Backend::PurchaseItem(const std::string& player, View request)
{
    const std::string itemId = Text(request, "ItemId");
    const std::string currency = Text(request, "VirtualCurrency");
    const auto price = Number(request, "Price");
    const Catalogue::Item* item = catalogue_.FindItem(itemId);
    if (!item)
        throw BadRequest("ItemNotFound", kItemNotFound, "No catalogue item " + itemId);
    auto listed = item->price.find(currency);
    if (!price || listed == item->price.end() || listed->second != *price)
        throw BadRequest("WrongPrice", kWrongPrice, "That is not the price of " + itemId);
    if (Balance(player, currency) < *price)
        throw BadRequest("InsufficientFunds", kInsufficientFunds, "Not enough " + currency);
    const std::string instance = RandomHex(8);
    db_.Transaction(
        [&]
        {
            AddCurrency(player, currency, -static_cast<int>(*price));
            if (currency == "GM")
                AddStatistic(player, "GemsSpent", static_cast<int>(*price));
            Grant(player, item->bundle);
            db_.Run(
                "INSERT INTO items(instance, player, item, uses, currency, price) VALUES(?, ?, ?, 1, ?, ?)",
                {instance, player, itemId, currency, *price});
        });
    Json granted = Json::Object();
    granted.Set("ItemId", std::string_view(itemId));
    granted.Set("ItemInstanceId", std::string_view(instance));
    granted.Set("RemainingUses", 1);
    granted.Set("UnitCurrency", std::string_view(currency));
    granted.Set("UnitPrice", *price);
    Json items = Json::Array();
    items.Push(std::move(granted));
    Json data = Json::Object();
    data.Set("Items", std::move(items));
    return data;
}

Backend::Json Backend::ConsumeItem(const std::string& player, View request)
{
    const std::string instance = Text(request, "ItemInstanceId");
    const std::int64_t count = Number(request, "ConsumeCount").value_or(0);
    auto row = db_.QueryOne("SELECT uses FROM items WHERE instance = ? AND player = ?", {instance, player});
    if (!row)
        throw BadRequest("ItemNotFound", kItemNotFound, "No item instance " + instance);
    if (count < 1 || count > row->Integer(0))
        throw InvalidParams("Cannot consume that many");
    const std::int64_t left = row->Integer(0) - count;
    if (left == 0)
        db_.Run("DELETE FROM items WHERE instance = ?", {instance});
    else
        db_.Run("UPDATE items SET uses = ? WHERE instance = ?", {left, instance});
    Json data = Json::Object();
    data.Set("ItemInstanceId", std::string_view(instance));
    data.Set("RemainingUses", left);
    return data;
}

} // namespace quillmere::services
