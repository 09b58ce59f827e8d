/*
 * Checks flowchart variables from single operations up to sharing between flowcharts. Values are
 * changed through Apply or SetValue, read through typed lookups and data fields, and put into text
 * by substitution. Scope decides who sees a variable: private ones serve their own flowchart,
 * public ones are also found from other enabled flowcharts, and global ones with the same key and
 * type share one value held by the VerdelManager.
 */
#include "flowchart/runtime/data_fields.h"
#include "flowchart/runtime/global_variables.h"
#include "flowchart_fixture.h"
#include "support/log_watch.h"

#include <climits>

namespace flowchart_tests
{
namespace
{
using namespace verdel;

class VariablesTest : public FlowchartTest
{
protected:
    // Writes value_ directly instead of calling SetValue, so declaring a global variable does not
    // also write to the value it shares.
    template <class V>
    V& Declare(std::string key, typename V::ValueType value, VariableScope scope = VariableScope::Public)
    {
        V& variable = Add<V>();
        variable.SetKey(std::move(key));
        variable.SetScope(scope);
        variable.value_ = std::move(value);
        flowchart->Variables().push_back(&variable);
        return variable;
    }
};

TEST_F(VariablesTest, IntegerArithmeticTruncatesAndWraps)
{
    // Edge cases for 32-bit arithmetic, several of which are undefined with plain int operators. 7
    // / -2 is -3.5 and is cut toward zero to -3, division by zero gives 0, and INT_MIN / -1 wraps
    // back to INT_MIN. 65536 * 65536 is 2^32, whose low 32 bits are 0.
    struct Case
    {
        std::int32_t start;
        SetOperator op;
        std::int32_t operand;
        std::int32_t expected;
    } cases[] = {
        {7, SetOperator::Divide, -2, -3},
        {7, SetOperator::Divide, 0, 0},
        {INT_MIN, SetOperator::Divide, -1, INT_MIN},
        {INT_MAX, SetOperator::Add, 1, INT_MIN},
        {INT_MIN, SetOperator::Subtract, 1, INT_MAX},
        {65536, SetOperator::Multiply, 65536, 0},
        {3, SetOperator::Assign, 9, 9},
    };
    auto& n = Declare<IntegerVariable>("n", 0);
    for (const Case& c : cases)
    {
        // Apply changes the variable in place, so each case has to set its own start.
        n.value_ = c.start;
        n.Apply(c.op, c.operand);
        EXPECT_EQ(n.Value(), c.expected) << c.start << " " << NameOf(c.op) << " " << c.operand;
    }
}

TEST_F(VariablesTest, OperatorsOutsideAKindsListLogAndChangeNothing)
{
    auto& flag = Declare<BooleanVariable>("flag", false);
    // The flag was false, so negating the old value would have given true.
    flag.Apply(SetOperator::Negate, true);
    EXPECT_FALSE(flag.Value()); // the negation of the operand, whatever the old value
    flag.value_ = true;
    testing_support::ExpectErrorLine("The Add set operator is not valid.");
    flag.Apply(SetOperator::Add, true);
    EXPECT_TRUE(flag.Value());
    // An operator the type does not support answers false as well as logging.
    testing_support::ExpectErrorLine("The LessThan comparison operator is not valid.");
    EXPECT_FALSE(flag.Evaluate(CompareOperator::LessThan, true));

    auto& name = Declare<StringVariable>("name", "Ann");
    EXPECT_TRUE(name.Evaluate(CompareOperator::Equals, "Ann"));
    // The comparison is case-sensitive.
    EXPECT_FALSE(name.Evaluate(CompareOperator::Equals, "ann"));
}

TEST_F(VariablesTest, PlaceholdersTakePrivateVariablesFirstAndUnknownKeysStay)
{
    // Both variables have the key who; seen from their own flowchart, the private one wins
    // wherever the placeholder occurs.
    Declare<StringVariable>("who", "private", VariableScope::Private);
    Declare<StringVariable>("who", "public");
    Declare<BooleanVariable>("lit", true);
    Declare<FloatVariable>("half", 0.5f);
    // A boolean is written as True with a capital, a float without padding zeros, and an unknown
    // key keeps its braces.
    EXPECT_EQ(flowchart->SubstituteVariables("{$who} {$lit} {$half} {$nobody} {$who}"),
              "private True 0.5 {$nobody} private");
    // A line break inside the braces means this is no placeholder, so the text comes back
    // unchanged.
    EXPECT_EQ(flowchart->SubstituteVariables("{$wh\no}"), "{$wh\no}");
}

// A text passes every registered handler, pass after pass: the public variables of every enabled flowchart,
// and any other handler, whose replacement may itself hold a placeholder.
TEST_F(VariablesTest, PlaceholdersPassEveryEnabledFlowchartAndOtherHandlers)
{
    struct Alias : ISubstitutionHandler
    {
        bool SubstituteStrings(std::string& text) override
        {
            // Returning false when nothing was found tells the substituter that this handler made
            // no change.
            const std::size_t at = text.find("{$alias}");
            if (at == std::string::npos)
                return false;
            // 8 is the length of {$alias}. One occurrence is replaced per call.
            text.replace(at, 8, "{$other}");
            return true;
        }
    } alias;
    auto& second = engine::GameObject::Create("Second").AddComponent<Flowchart>();
    auto& other = second.Owner().AddComponent<StringVariable>();
    other.SetKey("other");
    // The text is substituted from the first flowchart, which sees variables of another one if
    // they are public.
    other.SetScope(VariableScope::Public);
    other.value_ = "Ravi";
    second.Variables().push_back(&other);
    StringSubstituter::RegisterHandler(alias);
    // {$other} is replaced directly, while {$alias} first becomes {$other} and then needs the
    // flowchart handler to turn that into Ravi.
    EXPECT_EQ(flowchart->SubstituteVariables("{$other} and {$alias}"), "Ravi and Ravi");
    // The say dialog's own substituter, with no flowchart of its own, reaches them too.
    EXPECT_EQ(StringSubstituter(5).SubstituteStrings(std::string("{$alias}")), "Ravi");
    second.SetEnabled(false);
    EXPECT_EQ(flowchart->SubstituteVariables("{$other}"), "{$other}") << "a disabled flowchart is no handler";
    // The alias is a local object, so it has to leave the shared handler list before the test
    // ends.
    StringSubstituter::UnregisterHandler(alias);
}

TEST_F(VariablesTest, TypedLookupsAnswerDefaultsAndWarnForMissingKeys)
{
    Declare<IntegerVariable>("n", 4);
    EXPECT_EQ(flowchart->GetIntegerVariable("n"), 4);
    // The key exists but holds an integer, so asking for a string variable gives null and not a
    // wrongly typed pointer.
    EXPECT_EQ(flowchart->GetVariable<StringVariable>("n"), nullptr);
    EXPECT_EQ(flowchart->GetStringVariable("missing"), "");
    EXPECT_TRUE(testing_support::Logged("Variable missing not found."));
    flowchart->SetIntegerVariable("n", 5);
    EXPECT_EQ(flowchart->GetIntegerVariable("n"), 5);
}

TEST_F(VariablesTest, DataFieldsReadAndWriteThroughTheirVariable)
{
    StringData empty;
    EXPECT_EQ(empty.Value(), "");
    IntegerData data;
    data.val = 3;
    EXPECT_EQ(int(data), 3);
    auto& n = Declare<IntegerVariable>("n", 8);
    // From here the field follows the variable: it reads 8, not its own 3, and the write of 9 goes
    // to n while val keeps 3 untouched.
    data.ref = &n;
    EXPECT_EQ(data.Value(), 8);
    data.SetValue(9);
    EXPECT_EQ(n.Value(), 9);
    EXPECT_EQ(data.val, 3);
}

TEST_F(VariablesTest, GlobalVariablesShareOneTwinPerKey)
{
    auto& a = Declare<IntegerVariable>("score", 1, VariableScope::Global);
    auto& other = engine::GameObject::Create("Other").AddComponent<Flowchart>();
    auto& b = other.Owner().AddComponent<IntegerVariable>();
    b.SetKey("score");
    b.SetScope(VariableScope::Global);
    // The value goes to the shared twin, which is why b reads 5 although nothing was written to b.
    a.SetValue(5);
    EXPECT_EQ(b.Value(), 5);
    auto* twin = VerdelManager::Instance()->GetGlobalVariables()->GetVariable("score");
    ASSERT_NE(twin, nullptr);
    // The twin is public inside the manager's own flowchart, although the variables that share it
    // are global.
    EXPECT_EQ(twin->Scope(), VariableScope::Public);

    auto& clash = other.Owner().AddComponent<StringVariable>();
    clash.SetKey("score");
    clash.SetScope(VariableScope::Global);
    // Set directly, since SetValue on a global variable would go through the twin. The integer
    // twin already owns this key, so the string variable logs the clash and falls back to its own
    // value.
    clash.value_ = "own";
    testing_support::ExpectErrorLine(
        "A verdel variable of name score already exists, but of a different type");
    EXPECT_EQ(clash.Value(), "own");
}

TEST_F(VariablesTest, TheManagerIsMadeOnceAndAnswersNoneOnceDestroyed)
{
    VerdelManager* manager = VerdelManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(VerdelManager::Instance(), manager);
    EXPECT_EQ(manager->Owner().Name(), "VerdelManager");
    EXPECT_NE(manager->GetMusicManager(), nullptr);
    EXPECT_NE(manager->Owner().FindChild("GlobalVariables"), nullptr);
    // Losing the manager is taken as the application quitting: Instance() then logs and answers
    // null instead of building a second manager.
    engine::GameObject::Destroy(manager->Owner());
    EXPECT_EQ(VerdelManager::Instance(), nullptr);
    EXPECT_TRUE(
        testing_support::Logged("VerdelManager.Instance() was called while application is quitting."));
}

} // namespace
} // namespace flowchart_tests
