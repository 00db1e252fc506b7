// The simulated correction-information receiver: what it takes from each command sentence and
// what it answers, and the sentences it leaves unanswered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/CorrectionReceiver.h"
#include "sim/Nmea.h"

using namespace zc::sim;

namespace {

// Turns sentence bodies into whole sentences, so the cases below can be written without their
// framing.
std::vector<std::string> Sentences(std::initializer_list<const char*> bodies) {
    std::vector<std::string> out;
    for (const char* b : bodies)
        out.push_back(nmeaSentence(b));
    return out;
}

} // namespace

TEST(CorrectionReceiver, AnswersEachCommandWithWhatItTook) {
    CorrectionReceiver c;
    // Values that the answers must repeat, which shows that they come from this object.
    c.testResult = "FAIL";
    c.versions = {"1", "2", "3"};
    c.synchronisation = {"0", "1", "0", "1"};
    const struct Case {
        const char* heard;
        std::vector<std::string> answers;
    } cases[] = {
        {"PORZC,150,1,2,3,4,5,6", Sentences({"PORZC,150,1,2,3,4,5,6"})},
        {"PORZP,T,", Sentences({"PORZP,T,FAIL,1,2,3", "PORZP,S,0,1,0,1"})},
        {"PORZP,T,5", Sentences({"PORZP,T,FAIL,1,2,3", "PORZP,S,0,1,0,1"})},
        {"PORZP,M,D,2,4800,,19200", Sentences({"PORZP,M,D,2,4800,,19200"})},
        {"GPMSK,290.0,M,200,A,5,2", Sentences({"GPMSK,290.0,M,200,A,5,2"})},
        // Other numbers of fields, other subtypes and other sentences go unanswered.
        {"PORZC,1,2,3", {}},
        {"PORZP,M,S,1", {}},
        {"PORZP,X", {}},
        {"GPMSK,283.5,A,50,A,0", {}},
        {"PORZA,0,9600,1", {}},
    };
    // One receiver hears all the cases in turn, so what it holds afterwards is the sum of them.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.heard);
        EXPECT_EQ(correctionAnswers(c, k.heard), k.answers);
    }
    // Fields are kept as text, counted after the sentence name. The later PORZC with three numbers
    // went unanswered and left this 150 in place.
    EXPECT_EQ(c.criteria[0], "150");
    // Counted from the D after the subtype; the empty field between 4800 and 19200 keeps its
    // place, which makes 19200 number 4.
    EXPECT_EQ(c.mode[4], "19200");
    EXPECT_EQ(c.beacon[5], "2");
}

TEST(CorrectionReceiver, StatusOfEachChannelAndThePkiStatus) {
    CorrectionReceiver c;
    EXPECT_TRUE(beaconStatusSentences(c).empty());
    c.channels = {{55, 21, "283.5", 100, 1}, {40, 12, "287.0", 200, 2}};
    EXPECT_EQ(beaconStatusSentences(c),
              Sentences({"GPMSS,55,21,283.5,100,1", "GPMSS,40,12,287.0,200,2"}));
    c.pkiStatus = 7;
    // The PKI answer is the bare status byte, with no sentence around it.
    EXPECT_EQ(pkiRequest(c, {'$', 'X'}), std::vector<uint8_t>{7});
}
